#include "platform/store/local_files.h"

#include "platform/files.h"
#include "platform/store/sql_connection.h"

#include <QFile>
#include <QFileInfo>

namespace keldra {
namespace {

using enum RecordStatus;
using Connected = WithStatus<std::shared_ptr<SqlConnection>>;

const QString Table = "records";

RecordStatus statusOfSqliteError(const QString& nativeCode) {
    enum { Error = 1, Perm = 3, Busy = 5, Locked = 6, ReadOnly = 8, Corrupt = 11, CantOpen = 14, Constraint = 19 };
    enum { NotADatabase = 26, PrimaryCodeMask = 0xFF };

    switch (nativeCode.toInt() & PrimaryCodeMask) {
    case Error: // our statements are sound, so the table or one of its columns is missing
    case NotADatabase: return NotARecordFile;
    case Busy:
    case Locked: return FileLocked;
    case Perm:
    case ReadOnly: return AccessDenied;
    case CantOpen: return FileAccessDenied;
    case Corrupt: return FileCorrupt;
    case Constraint: return DuplicateKey;
    default: return IoError;
    }
}

/// Opens an existing file and runs the statements, up to the first that fails.
Connected connect(const QString& path, const QStringList& statements) {
    if (!FileExists(path))
        return {FileAccessDenied};
    auto connection = std::make_shared<SqlConnection>("QSQLITE", statusOfSqliteError);
    connection->database().setDatabaseName(path);
    // SQLite's own wait freezes the windows, so it only bridges another program's single write.
    connection->database().setConnectOptions("QSQLITE_BUSY_TIMEOUT=100");
    RecordStatus status = connection->open();
    for (const QString& statement : statements) {
        if (status == Ok)
            status = connection->execute(statement);
    }
    return {status, connection};
}

/// Writes a new record file in one transaction. Nobody uses it before it is complete, so it needs no journal.
RecordStatus build(const QString& path, QFile::Permissions permissions,
                   const std::function<RecordStatus(RecordFile&)>& fill) {
    QFile file(path);
    file.remove();
    if (!file.open(QIODevice::NewOnly, permissions | QFile::WriteOwner))
        return FileAccessDenied;
    file.close();

    const RecordStatus status = [&] {
        const Connected target = connect(path, {"PRAGMA journal_mode = OFF", "PRAGMA synchronous = FULL", "BEGIN",
                                                "CREATE TABLE records (key BLOB PRIMARY KEY, data BLOB NOT NULL)"});
        if (target.status != Ok)
            return target.status;
        RecordFile records(target.value, Table);
        const RecordStatus filled = fill(records);
        return filled == Ok ? target.value->execute("COMMIT") : filled;
    }();
    if (status != Ok)
        file.remove();
    return status;
}

/// Reads the table itself and not its index, so that a damaged index hides no record.
RecordStatus copyRecords(SqlConnection& source, RecordFile& target, const std::function<void(int)>& progress) {
    qint64 total = 0;
    RecordStatus status = source.select("SELECT count(*) FROM records NOT INDEXED", {},
                                        [&](const QByteArray& count) { total = count.toLongLong(); });
    qint64 copied = 0;
    int told = 0;
    const RecordStatus read = source.select("SELECT data FROM records", {}, [&](const QByteArray& record) {
        if (status != Ok)
            return;
        status = target.insert(record);
        const int percent = static_cast<int>(++copied * 100 / (total + 1));
        if (std::exchange(told, percent) != percent)
            progress(percent);
    });
    return status == Ok ? read : status;
}

RecordStatus copyFile(const QString& source, const QString& target, const std::function<void(int)>& progress) {
    // The write lock keeps other instances from storing a record that the copy would miss.
    const Connected old = connect(source, {"BEGIN IMMEDIATE"});
    if (old.status != Ok)
        return old.status;
    const RecordStatus status = build(target, QFile::permissions(source),
                                      [&](RecordFile& records) { return copyRecords(*old.value, records, progress); });
    if (status == Ok)
        progress(100);
    return status;
}

QString withExtension(const QString& path, const QString& extension) {
    const QFileInfo file(path);
    return pathIn(file.path(), file.completeBaseName() + '.' + extension);
}

} // namespace

OpenedFile openLocalFile(const QString& path) {
    // EXTRA is FULL and a sync of the folder, without which a power cut could bring the journal back.
    const Connected file = connect(path, {"SELECT key, data FROM records LIMIT 0", "PRAGMA synchronous = EXTRA"});
    if (file.status != Ok)
        return {file.status};
    return {Ok, std::make_unique<RecordFile>(file.value, Table)};
}

RecordStatus trm_Create(const QString& path) {
    if (QFile::exists(path))
        return FileAlreadyExists;
    const QString draft = path + "-draft";
    const RecordStatus status = build(draft, QFile::ReadOwner, [](RecordFile&) { return Ok; });
    if (status != Ok)
        return status;
    QFile::remove(path + "-journal"); // that of a deleted file would be played back into the new one
    return QFile::rename(draft, path) ? Ok : IoError;
}

RecordStatus trm_Rebuild(const QString& path, const std::function<void(int)>& progress) {
    const QString fresh = withExtension(path, "NEW");
    const QString previous = withExtension(path, "OLD");
    if (const RecordStatus status = copyFile(path, fresh, progress); status != Ok)
        return status;

    const bool movedAway = (!QFile::exists(previous) || QFile::remove(previous)) && QFile::rename(path, previous);
    if (movedAway && QFile::rename(fresh, path))
        return Ok;
    qWarning("Cannot put %s in the place of %s", qUtf8Printable(fresh), qUtf8Printable(path));
    // While the file is not back, NAME.NEW stays as the sign for `undoInterruptedRebuild`.
    if (!movedAway || QFile::rename(previous, path))
        QFile::remove(fresh);
    return IoError;
}

RecordStatus undoInterruptedRebuild(const QString& path) {
    if (QFile::exists(path))
        return Ok;
    const QString fresh = withExtension(path, "NEW");
    const QString previous = withExtension(path, "OLD");
    if (!FileExists(fresh) || !FileExists(previous))
        return Ok;
    if (!QFile::rename(previous, path))
        return IoError;
    QFile::remove(fresh);
    return Ok;
}

} // namespace keldra
