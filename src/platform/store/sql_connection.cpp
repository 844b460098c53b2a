#include "platform/store/sql_connection.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QTimer>
#include <QVariant>

#include <libpq-fe.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace keldra {
namespace {

QString unusedConnectionName() {
    static std::atomic<quint64> count = 0;
    return QString("records%1").arg(++count);
}

/// Handles the thread's events until `done` holds or the limit has passed, in real time: the limit is the server's,
/// and the program's clock cannot see what the server does. Answers `done()`.
bool handleEventsUntil(const std::function<bool()>& done, std::optional<Milliseconds> limit) {
    const QDeadlineTimer end = limit ? QDeadlineTimer(*limit, Qt::PreciseTimer) : QDeadlineTimer::Forever;
    QTimer wakeAtEnd; // its event ends the wait below
    if (limit) {
        wakeAtEnd.setSingleShot(true);
        wakeAtEnd.setTimerType(Qt::PreciseTimer);
        wakeAtEnd.start(*limit);
    }
    while (!done()) {
        if (end.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

/// A child made by `fork` has only the thread that forked, so there its connections run their statements themselves.
std::atomic<bool> forkedChild = false;

void noteForks() {
    static const bool noted = pthread_atfork(nullptr, nullptr, [] { forkedChild = true; }) == 0;
    Q_UNUSED(noted);
}

} // namespace

/// Runs the jobs of one connection, one at a time, on a thread that only this connection's statements use: Qt Sql
/// lets a connection be used only on the thread that made it.
class SqlConnection::Worker {
public:
    explicit Worker(Milliseconds deadline) : deadline_(deadline), thread_([this] { serve(); }) { noteForks(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    ~Worker() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
        if (socket_ >= 0)
            close(socket_);
    }

    RecordStatus run(const std::function<RecordStatus()>& job) {
        if (forkedChild)
            return job();
        Task task{job, QAbstractEventDispatcher::instance()};
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(&task);
        }
        wake_.notify_one();
        const auto done = [&] {
            const std::lock_guard lock(mutex_);
            return task.done;
        };
        if (!handleEventsUntil(done, deadline_))
            cut();
        // After the cut the client library gives up at once. Until then the task must live: it holds the caller's data.
        handleEventsUntil(done, std::nullopt);
        const std::lock_guard lock(mutex_);
        return cut_ ? RecordStatus::ServerNotAnswering : task.status;
    }

    /// Whether a statement runs or waits to run.
    bool busy() {
        const std::lock_guard lock(mutex_);
        return running_ || !queue_.empty();
    }

    /// On the worker's thread, once the connection is open. A copy of the descriptor stays valid for `cut` even
    /// after the client library has closed its own.
    void watch(int socket) {
        const std::lock_guard lock(mutex_);
        if (socket_ < 0 && socket >= 0)
            socket_ = fcntl(socket, F_DUPFD_CLOEXEC, 0);
    }

private:
    struct Task {
        std::function<RecordStatus()> job;
        QAbstractEventDispatcher* caller = nullptr;
        RecordStatus status = RecordStatus::Ok;
        bool done = false;
    };

    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                return;
            Task& task = *queue_.front();
            queue_.pop_front();
            running_ = true;
            lock.unlock();
            const RecordStatus status = task.job();
            lock.lock();
            running_ = false;
            QAbstractEventDispatcher* const caller = task.caller;
            task.status = status;
            task.done = true; // from here on the task can be gone
            if (caller)
                caller->wakeUp();
        }
    }

    /// Wakes the worker from its wait for the server: the socket reads as closed.
    void cut() {
        const std::lock_guard lock(mutex_);
        cut_ = true;
        if (socket_ >= 0)
            shutdown(socket_, SHUT_RDWR);
        qWarning("The database server has not answered for %lld ms; the connection is cut",
                 static_cast<long long>(deadline_.count()));
    }

    Milliseconds deadline_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task*> queue_;
    bool stopping_ = false;
    bool running_ = false;
    bool cut_ = false;
    int socket_ = -1;
    std::thread thread_; // last: it starts at once and uses everything above
};

template <typename Job>
RecordStatus SqlConnection::onItsThread(const Job& job) {
    return worker_ ? worker_->run(job) : job();
}

SqlConnection::SqlConnection(const QString& driver, StatusOfError statusOfError)
    : database_(QSqlDatabase::addDatabase(driver, unusedConnectionName())), statusOfError_(statusOfError) {}

SqlConnection::SqlConnection(const QString& driver, StatusOfError statusOfError, Milliseconds deadline)
    : statusOfError_(statusOfError), worker_(std::make_unique<Worker>(deadline)) {
    onItsThread([&] {
        database_ = QSqlDatabase::addDatabase(driver, unusedConnectionName());
        return RecordStatus::Ok;
    });
}

SqlConnection::~SqlConnection() {
    onItsThread([this] {
        // Qt removes a connection only when no query and no copy of it is left.
        const QString name = database_.connectionName();
        prepared_.clear();
        database_ = {};
        QSqlDatabase::removeDatabase(name);
        return RecordStatus::Ok;
    });
    if (forkedChild) // the thread is not there, and its waits would never end
        static_cast<void>(worker_.release());
}

bool SqlConnection::busy() const {
    return worker_ && worker_->busy();
}

RecordStatus SqlConnection::open() {
    return onItsThread([this] {
        if (!database_.open())
            return failure(database_.lastError());
        watchSocket();
        return RecordStatus::Ok;
    });
}

void SqlConnection::watchSocket() {
    if (!worker_)
        return;
    // The driver hands out the client library's connection under the name of its structure.
    const QVariant handle = database_.driver()->handle();
    if (handle.isValid() && (qstrcmp(handle.typeName(), "pg_conn*") == 0 || qstrcmp(handle.typeName(), "PGconn*") == 0))
        worker_->watch(PQsocket(*static_cast<PGconn* const*>(handle.constData())));
    else
        qWarning("The database connection cannot be cut: a server that stops answering blocks its operation");
}

RecordStatus SqlConnection::execute(const QString& sql) {
    return onItsThread([&] {
        QSqlQuery query(database_);
        return query.exec(sql) ? RecordStatus::Ok : failure(query.lastError());
    });
}

RecordStatus SqlConnection::select(const QString& sql, Values values, const RowHandler& onRow) {
    return onItsThread([&] {
        return run(sql, values, [&](QSqlQuery& query) {
            while (query.next())
                onRow(query.value(0).toByteArray());
        });
    });
}

RecordStatus SqlConnection::selectPairs(const QString& sql, Values values, const PairHandler& onRow) {
    return onItsThread([&] {
        return run(sql, values, [&](QSqlQuery& query) {
            while (query.next())
                onRow(query.value(0).toByteArray(), query.value(1).toByteArray());
        });
    });
}

RecordStatus SqlConnection::change(const QString& sql, Values values) {
    return onItsThread([&] {
        int rows = 0;
        const RecordStatus status = run(sql, values, [&](QSqlQuery& query) { rows = query.numRowsAffected(); });
        return status == RecordStatus::Ok && rows == 0 ? RecordStatus::KeyNotFound : status;
    });
}

RecordStatus SqlConnection::run(const QString& sql, Values values, const std::function<void(QSqlQuery&)>& takeResult) {
    auto entry = prepared_.find(sql);
    if (entry == prepared_.end()) {
        QSqlQuery fresh(database_);
        fresh.setForwardOnly(true);
        if (!fresh.prepare(sql))
            return failure(fresh.lastError());
        entry = prepared_.emplace(sql, std::move(fresh)).first;
    }

    QSqlQuery& query = entry->second;
    for (int position = 0; const QByteArray& value : values)
        query.bindValue(position++, value);
    const bool executed = query.exec();
    if (executed)
        takeResult(query);
    const QSqlError error = query.lastError();
    query.finish(); // an unfinished query would keep its lock on the file
    return executed && !error.isValid() ? RecordStatus::Ok : failure(error);
}

RecordStatus SqlConnection::failure(const QSqlError& error) const {
    // The further lines of a server's message can quote the statement, and with it a station's passwords.
    qWarning("Database %s: %s (%s)", qUtf8Printable(database_.databaseName()),
             qUtf8Printable(error.text().section('\n', 0, 0)), qUtf8Printable(error.nativeErrorCode()));
    return statusOfError_(error.nativeErrorCode());
}

} // namespace keldra
