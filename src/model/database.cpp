#include "model/database.h"

#include "model/database_report.h"
#include "platform/files.h"
#include "platform/named_lock.h"
#include "platform/store/file_identity.h"
#include "platform/store/local_files.h"
#include "platform/store/record_server.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "shell/waits.h"

#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <thread>

namespace keldra {
namespace {

using enum RecordStatus;

constexpr std::array dataFiles{DataFile::Station, DataFile::Sensor, DataFile::Aktor};

constexpr Milliseconds operationMutexLimit = 1000ms;
constexpr Milliseconds keepAliveMutexLimit = 100ms;
constexpr int lockedAttempts = 18;
constexpr int lockedPauseSeconds = 10;
constexpr int busyAttempts = 5;
constexpr int busyPauseSeconds = 1;
constexpr int lostAttempts = 2;
constexpr int lostPauseSeconds = 5;
constexpr int reconnectLimitSeconds = 60;
constexpr int reconnectPauseSeconds = 15;
/// A connection that is lost again and again right after a reconnect that worked is lost by the operation itself.
constexpr int reconnectsPerOperation = 3;

struct OpenDatabase {
    NamedLock DbAccessMutex{DbAccessLockName};
    std::unique_ptr<RecordServer> server;
    std::array<std::unique_ptr<RecordFile>, dataFiles.size()> files;
    /// Of the local files as they were opened, under the paths that they were found at, in the system's encoding: each
    /// operation looks at the path again, and converts nothing.
    std::array<std::optional<FileIdentity>, dataFiles.size()> identities;
    std::array<QByteArray, dataFiles.size()> paths;
    /// Of the local files, shared by each operation; see `recordFileLock`.
    std::array<std::unique_ptr<NamedLock>, dataFiles.size()> locks;

    std::unique_ptr<RecordFile>& operator[](DataFile file) { return files[static_cast<std::size_t>(file)]; }
    std::unique_ptr<NamedLock>& lock(DataFile file) { return locks[static_cast<std::size_t>(file)]; }
    std::optional<FileIdentity>& identity(DataFile file) { return identities[static_cast<std::size_t>(file)]; }
    QByteArray& path(DataFile file) { return paths[static_cast<std::size_t>(file)]; }
};

/// Empty while the files are closed. Never destroyed: at the end of the process Qt's drivers are gone before it. An
/// operation holds its own share, because a handler that runs while it waits for the server can close the files.
std::shared_ptr<OpenDatabase>& database() {
    static auto& database = *new std::shared_ptr<OpenDatabase>;
    return database;
}

/// The files were closed: the server stopped answering and its connection was cut, or they could not be opened again
/// after another instance's reorganisation. The next operation opens them.
bool reopenAtNextOperation = false;
/// An opening waits while a file is locked, and handlers run meanwhile; an operation of theirs must not open too.
bool openingNow = false;

void closeUntilNextOperation() {
    TRM_Close_Files();
    reopenAtNextOperation = true;
}

bool connectToServer(OpenDatabase& opening) {
    const Settings& chosen = settings();
    if (const auto fault = databaseSettingFault(chosen)) {
        qWarning("%s", qUtf8Printable(*fault));
        showMessage(nullptr, *fault, {});
        return false;
    }
    auto [status, server] = RecordServer::connect({.host = chosen.databaseHost,
                                                   .port = chosen.databasePort,
                                                   .database = chosen.databaseName,
                                                   .user = chosen.databaseAccount,
                                                   .password = chosen.databasePassword,
                                                   .tls = chosen.databaseTls,
                                                   .certificate = chosen.databaseCertificate,
                                                   .deadline = chosen.databaseDeadline},
                                                  ProgramName);
    if (status != Ok)
        TRM_Meldung(std::nullopt, RecordOp::Connect, status);
    opening.server = std::move(server);
    return status == Ok;
}

/// Something else at the name, such as a folder, is for the opening to report.
RecordStatus createIfMissing(const QString& path) {
    const RecordStatus status = undoInterruptedRebuild(path);
    return status != Ok || QFileInfo::exists(path) ? status : trm_Create(path);
}

struct Step {
    RecordOp op;
    RecordStatus status;
};

/// What keeps another instance's reorganisation away from a file while it is used here: the mutex, which the
/// reorganisation holds throughout, or where another instance keeps the mutex too long, the file's own lock. Either
/// is a single system call. Held while it lives.
class Access {
public:
    Access(NamedLock& mutex, NamedLock* fileLock) : mutex_(mutex, operationMutexLimit) {
        if (mutex_.result() == NamedLock::Result::TimedOut && fileLock)
            file_.emplace(*fileLock, recordFileLockLimit, NamedLock::Sharing::Shared);
    }

    enum class Granted { Yes, FileLocked, MutexFailed };

    Granted granted() const {
        if (mutex_.result() == NamedLock::Result::Failed)
            return Granted::MutexFailed;
        return file_ && file_->result() != NamedLock::Result::Acquired ? Granted::FileLocked : Granted::Yes;
    }

private:
    NamedLock::Guard mutex_;
    std::optional<NamedLock::Guard> file_;
};

/// Answers the last step that it took. A local file is opened under its access, so that no reorganisation is halfway.
Step openFile(OpenDatabase& opening, DataFile file) {
    const QString path = pathIn(TRM_Descriptor.Data_Path, fileNameOf(file));
    if (!opening.server)
        opening.lock(file) = recordFileLock(path);
    const Access access(opening.DbAccessMutex, opening.lock(file).get());
    if (access.granted() == Access::Granted::FileLocked)
        return {RecordOp::OpenFile, FileLocked};
    OpenedFile opened;
    if (opening.server) {
        opened = opening.server->open(fileNameOf(file));
    } else {
        if (const RecordStatus status = createIfMissing(path); status != Ok)
            return {RecordOp::CreateFile, status};
        opening.path(file) = QFile::encodeName(path);
        opening.identity(file) = identityOf(opening.path(file));
        opened = openLocalFile(path);
    }
    opening[file] = std::move(opened.value);
    return {RecordOp::OpenFile, opened.status};
}

/// Another instance's reorganisation puts a new file in the place of the one that is open here. A path that names
/// no file is in the middle of one, and the old file is still the one to use.
bool replacedMeanwhile(OpenDatabase& open, DataFile file) {
    if (open.server)
        return false;
    const std::optional<FileIdentity> now = identityOf(open.path(file));
    return now && now != open.identity(file);
}

/// The access is held for the one attempt only, so that a wait or a message box here does not hold up other
/// instances. Whether the file was replaced is only certain while it is held. Nothing: the mutex does not work, or the
/// files could not be opened again, which has been reported.
std::optional<RecordStatus> attempt(DataFile file, const std::function<RecordStatus(RecordFile&)>& operation) {
    if (!database() && reopenAtNextOperation && !openingNow && TRM_Open_Files() != StoreResult::Done)
        return std::nullopt;
    for (;;) {
        const std::shared_ptr<OpenDatabase> open = database();
        if (!open)
            return FileNotOpen;
        {
            const Access access(open->DbAccessMutex, open->lock(file).get());
            if (access.granted() == Access::Granted::MutexFailed)
                return std::nullopt;
            if (access.granted() == Access::Granted::FileLocked)
                return FileLocked;
            if (!replacedMeanwhile(*open, file))
                return operation(*(*open)[file]);
        }
        qInfo("%s was replaced, by the reorganisation of another instance; it is opened again",
              qUtf8Printable(fileNameOf(file)));
        if (TRM_Open_Files() != StoreResult::Done) {
            reopenAtNextOperation = true;
            return std::nullopt;
        }
    }
}

void waitForLockedFile() {
    {
        const auto banner = showBanner(nullptr, BannerKind::DATABASELOCKED);
        PAUSE(lockedPauseSeconds);
    }
    UT_DOEVENTS();
}

/// Returns only with the files open again. Meanwhile they are closed, so an operation that a handler starts fails with
/// `FileNotOpen` and never gets here.
void TRM_Reconnect() {
    TRM_Close_Files();
    TimeOutRecord timeOut{.LimitSeconds = reconnectLimitSeconds};
    TimeOutInit(timeOut);
    qWarning("No connection to ROVE!");
    while (!TimeOutCheck(timeOut)) {
        PAUSE(reconnectPauseSeconds);
        if (TRM_Open_Files() == StoreResult::Done)
            return;
    }
    showMessage(nullptr, "Could not create a connection to ROVE!\nProgram terminated!", {});
    endProgramAtOnce();
}

/// The retry rules of one operation.
class Retries {
public:
    Retries(RecordOp op, DataFile file) : op_(op), file_(file) {}

    /// Reports and waits as the status demands, and answers whether to try again.
    bool after(RecordStatus status) {
        switch (status) {
        case FileLocked: waitForLockedFile(); return ++locked_ < lockedAttempts;
        case ServerBusy: return afterBusy();
        case ConnectionLost: return afterLost(status);
        default: return false;
        }
    }

private:
    bool afterBusy() {
        TRM_Meldung(file_, op_, ServerBusy);
        PAUSE(busyPauseSeconds);
        return ++busy_ < busyAttempts || afterLost(ServerStayedBusy);
    }

    /// False once the reconnects are used up; `TRM_RUN` reports the status then.
    bool afterLost(RecordStatus status) {
        if (reconnects_ == reconnectsPerOperation)
            return false;
        TRM_Meldung(file_, op_, status);
        PAUSE(lostPauseSeconds);
        if (++lost_ >= lostAttempts) {
            TRM_Reconnect();
            ++reconnects_;
        }
        return true;
    }

    RecordOp op_;
    DataFile file_;
    int locked_ = 0;
    int busy_ = 0;
    int lost_ = 0;
    int reconnects_ = 0;
};

/// A file that another instance has locked is waited for, as a record operation waits for it.
Step openLocked(OpenDatabase& opening, DataFile file) {
    Retries retries(RecordOp::OpenFile, file);
    Step step;
    do {
        step = openFile(opening, file);
    } while (step.status == FileLocked && retries.after(step.status));
    return step;
}

/// What a status answers where it is no failure: done, or a missing key and the end of the file, which are silent.
std::optional<StoreResult> answerOf(RecordStatus status) {
    if (status == Ok)
        return StoreResult::Done;
    if (status == KeyNotFound || status == EndOfFile)
        return StoreResult::NotFound;
    return std::nullopt;
}

/// How long a batch lets other instances that wait for the mutex have it first. They look for it every few
/// milliseconds, and say that they wait.
constexpr Milliseconds batchYieldLimit = 50ms;
/// The longest that a batch keeps other instances waiting, before its commit.
constexpr Milliseconds batchLimit = 20ms;
/// A batch waits no longer for another instance's operation, or its batch: a longer hold is a reorganisation, which
/// the operations alone wait for by their rules.
constexpr Milliseconds batchMutexLimit = 100ms;

RecordBatch::State* openBatch = nullptr;

void yieldToWaitingInstances(const NamedLock& mutex) {
    const auto end = std::chrono::steady_clock::now() + batchYieldLimit;
    while (mutex.othersWaiting() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
}

} // namespace

struct RecordBatch::State {
    State(std::shared_ptr<OpenDatabase> open, DataFile batched)
        : database(std::move(open)), file(batched), mutex(database->DbAccessMutex, batchMutexLimit) {}

    RecordFile& records() { return *(*database)[file]; }

    /// Once, in the transaction: a status that is no answer breaks the batch.
    StoreResult run(const std::function<RecordStatus(RecordFile&)>& operation) {
        if (broken)
            return StoreResult::Failed;
        if (const std::optional<StoreResult> answer = answerOf(operation(records())))
            return *answer;
        broken = true;
        return StoreResult::Failed;
    }

    std::shared_ptr<OpenDatabase> database;
    DataFile file;
    NamedLock::Guard mutex;
    std::chrono::steady_clock::time_point begun = std::chrono::steady_clock::now();
    bool broken = false;
    bool committed = false;
};

RecordBatch::RecordBatch(DataFile file) {
    std::shared_ptr<OpenDatabase> open = database();
    if (openBatch || !open || open->server)
        return;
    yieldToWaitingInstances(open->DbAccessMutex);
    auto state = std::make_unique<State>(std::move(open), file);
    // A file replaced by another instance's reorganisation is opened again by an operation of its own.
    if (state->mutex.result() != NamedLock::Result::Acquired || replacedMeanwhile(*state->database, file) ||
        state->records().begin() != Ok)
        return;
    state_ = std::move(state);
    openBatch = state_.get();
}

RecordBatch::~RecordBatch() {
    close();
}

bool RecordBatch::broken() const {
    return state_ && state_->broken;
}

bool RecordBatch::due() const {
    return state_ && std::chrono::steady_clock::now() - state_->begun >= batchLimit;
}

StoreResult RecordBatch::commit() {
    if (state_ && !state_->broken)
        state_->committed = state_->records().commit() == Ok;
    const bool committed = state_ && state_->committed;
    close();
    return committed ? StoreResult::Done : StoreResult::Failed;
}

bool RecordBatch::breakOpen() {
    if (openBatch)
        openBatch->broken = true;
    return openBatch != nullptr;
}

/// A transaction that is still open is rolled back; where even that fails, closing the file does it.
void RecordBatch::close() {
    if (!state_)
        return;
    // After a failed commit the engine may have rolled back already, and the rollback then has nothing to undo.
    if (!state_->committed && state_->records().rollback() != Ok && database() == state_->database) {
        qWarning("%s is closed to undo an unfinished write", qUtf8Printable(fileNameOf(state_->file)));
        closeUntilNextOperation();
    }
    openBatch = nullptr;
    state_.reset();
}

void TRM_Init_Database() {
    TRM_Close_Files();
    reopenAtNextOperation = false;
    TRM_Descriptor = {.Data_Path = ProgramFolder()};
}

StoreResult TRM_Open_Files() {
    TRM_Close_Files();
    // Handlers run under the reports, and must not find a database that is half open.
    auto opening = std::make_unique<OpenDatabase>();
    // Without a working lock between the instances, no record operation could run; the caller reports the failure.
    if (NamedLock::Guard(opening->DbAccessMutex, 0ms).result() == NamedLock::Result::Failed)
        return StoreResult::Failed;
    if (TRM_Descriptor.LanMode && !connectToServer(*opening))
        return StoreResult::Failed;
    const QScopedValueRollback guard(openingNow, true);
    for (const DataFile file : dataFiles) {
        if (const auto [op, status] = openLocked(*opening, file); status != Ok) {
            TRM_Meldung(file, op, status);
            TRM_Meldung(DataFile::Station, RecordOp::Open, UnableToOpen);
            return StoreResult::Failed;
        }
    }
    database() = std::move(opening);
    reopenAtNextOperation = false;
    return StoreResult::Done;
}

void TRM_Close_Files() {
    database().reset();
}

void pingDatabaseServer() {
    const std::shared_ptr<OpenDatabase> open = database();
    if (!open || !open->server)
        return;
    const NamedLock::Guard guard(open->DbAccessMutex, keepAliveMutexLimit);
    if (guard.result() != NamedLock::Result::Failed && open->server->ping() == ServerNotAnswering)
        closeUntilNextOperation();
}

StoreResult TRM_RUN(RecordOp op, DataFile file, const std::function<RecordStatus(RecordFile&)>& operation) {
    if (openBatch && openBatch->file == file && openBatch->database == database())
        return openBatch->run(operation);
    Retries retries(op, file);
    std::optional<RecordStatus> status;
    do {
        status = attempt(file, operation);
    } while (status && retries.after(*status));

    if (const std::optional<StoreResult> answer = status ? answerOf(*status) : std::nullopt)
        return *answer;
    if (status == ServerNotAnswering) // waiting on would freeze the work, and another try would be as long
        closeUntilNextOperation();
    if (status)
        TRM_Meldung(file, op, *status);
    return StoreResult::Failed;
}

} // namespace keldra
