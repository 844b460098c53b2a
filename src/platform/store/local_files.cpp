#include "platform/store/local_files.h"

#include "platform/files.h"
#include "platform/store/page_count.h"
#include "platform/store/sql_connection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace keldra {
namespace {

using enum RecordStatus;
using Connected = WithStatus<std::shared_ptr<SqlConnection>>;
using Verdict = Rebuilt;

const QString Table = "records";
/// A key that is no blob as reports show it: a text in quotes without its blanks at the end, others as SQL writes them.
const QString ForeignKeyShown = "CASE typeof(key) WHEN 'text' THEN quote(rtrim(key)) ELSE quote(key) END";
/// What SQLite orders before every key of a record: NULL, numbers, texts and the empty blob; a text, as its name.
const QString OutsideKeys = "SELECT " + ForeignKeyShown +
                            ", CASE typeof(key) WHEN 'text' THEN CAST(rtrim(key, ' ') AS BLOB) END FROM records "
                            "WHERE key IS NULL OR key < x'00' ORDER BY key";
/// A key that reads as the name: its bytes and blanks, as a blob or a text. Both ranges keep to the key's index.
const QString SameName = "(key >= ? AND key < ? OR key >= CAST(? AS TEXT) AND key < CAST(? AS TEXT)) "
                         "AND CAST(rtrim(key, ' ') AS BLOB) = ?";
/// Every row, with a key that is no blob as it is shown, so that a key stored as text is no record's.
const QString EveryRow = "SELECT CASE typeof(key) WHEN 'blob' THEN key ELSE CAST(" + ForeignKeyShown +
                         " AS BLOB) END, data FROM records NOT INDEXED";

RecordStatus statusOfSqliteError(const QString& nativeCode) {
    enum { Error = 1, Perm = 3, Busy = 5, Locked = 6, ReadOnly = 8, Corrupt = 11, CantOpen = 14, Constraint = 19 };
    enum { NotADatabase = 26, PrimaryCodeMask = 0xFF, PrimaryKey = 1555, Unique = 2067 };

    const int code = nativeCode.toInt();
    switch (code & PrimaryCodeMask) {
    case Error: // our statements are sound, so the table or one of its columns is missing
    case NotADatabase: return NotARecordFile;
    case Busy:
    case Locked: return FileLocked;
    case Perm:
    case ReadOnly: return AccessDenied;
    case CantOpen: return FileAccessDenied;
    case Corrupt: return FileCorrupt;
    // Any other rule of the table, such as a column that refuses NULL, refuses every record.
    case Constraint: return code == PrimaryKey || code == Unique ? DuplicateKey : NotARecordFile;
    default: return IoError;
    }
}

/// Opens an existing file and runs the statements, up to the first that fails.
Connected connect(const QString& path, const QStringList& statements) {
    // The engine gets the file behind the links, as the program's one way of opening files follows them.
    QString file;
    const int handle = openPath(path, O_RDONLY, FileUse::Write, 0, &file);
    if (handle < 0) // a folder, a device or a FIFO is something else
        return {errno == EINVAL || errno == EISDIR ? NotARecordFile : FileAccessDenied};
    ::close(handle);
    auto connection = std::make_shared<SqlConnection>("QSQLITE", statusOfSqliteError);
    connection->database().setDatabaseName(file);
    // SQLite's own wait freezes the windows, so it only bridges another program's single write.
    connection->database().setConnectOptions("QSQLITE_BUSY_TIMEOUT=100");
    RecordStatus status = connection->open();
    for (const QString& statement : statements) {
        if (status == Ok)
            status = connection->execute(statement);
    }
    return {status, connection};
}

/// Why the table cannot hold the records as this program writes them, if it cannot: keys that may repeat or are not
/// compared as bytes, another column that needs a value, or triggers, which could undo or widen any change.
QString shapeFault(SqlConnection& file) {
    bool blobKeys = false;
    bool uniqueKeys = false;
    QString required;
    QString triggers;
    RecordStatus status =
        file.select("SELECT 1 FROM pragma_table_info('records') WHERE lower(name) = 'key' AND upper(type) = 'BLOB'", {},
                    [&](const QByteArray&) { blobKeys = true; });
    if (status == Ok) {
        status = file.select("SELECT 1 FROM pragma_index_list('records') AS i JOIN pragma_index_xinfo(i.name) AS c "
                             "WHERE i.\"unique\" AND NOT i.partial AND c.key GROUP BY i.name "
                             "HAVING count(*) = 1 AND max(lower(c.name) = 'key' AND c.coll = 'BINARY')",
                             {}, [&](const QByteArray&) { uniqueKeys = true; });
    }
    if (status == Ok) {
        status = file.select("SELECT group_concat(name, ', ') FROM pragma_table_info('records') "
                             "WHERE lower(name) NOT IN ('key', 'data') AND \"notnull\" AND dflt_value IS NULL",
                             {}, [&](const QByteArray& names) { required = QString::fromUtf8(names); });
    }
    if (status == Ok) {
        status = file.select("SELECT group_concat(name, ', ') FROM sqlite_master "
                             "WHERE type = 'trigger' AND lower(tbl_name) = 'records'",
                             {}, [&](const QByteArray& names) { triggers = QString::fromUtf8(names); });
    }
    if (status != Ok)
        return "its table cannot be read";
    if (!blobKeys)
        return "its keys are not of the type BLOB";
    if (!uniqueKeys)
        return "its keys are not unique, or not compared as bytes";
    if (!required.isEmpty())
        return "it has columns that need a value: " + required;
    return triggers.isEmpty() ? QString() : "its table has triggers: " + triggers;
}

/// Call it inside a transaction, so that no other program writes the file meanwhile.
Verdict checkFile(SqlConnection& file, const QString& path) {
    if (QString fault = shapeFault(file); !fault.isEmpty())
        return {NotARecordFile, fault};
    if (QString fault = shortOfItsPages(path); !fault.isEmpty())
        return {FileCorrupt, fault};
    return {};
}

Verdict opened(const Connected& file, const QString& path) {
    return file.status != Ok ? Verdict{file.status, "opening it"} : checkFile(*file.value, path);
}

/// Opens the file and runs the statements, unless the rollback of its journal, which their first read makes, would
/// leave it short: such a file stays as it is, journal and all.
Verdict openChecked(Connected& file, const QString& path, const QStringList& statements) {
    if (QString fault = shortOfItsJournal(path); !fault.isEmpty() && FileExists(path))
        return {FileCorrupt, fault};
    file = connect(path, statements);
    return opened(file, path);
}

/// Writes a new record file in one transaction. Nobody uses it before it is complete, so it needs no journal.
RecordStatus build(const QString& path, mode_t mode, const std::function<RecordStatus(RecordFile&)>& fill) {
    QFile file(path);
    file.remove();
    const int made = openPath(path, O_CREAT | O_EXCL | O_WRONLY, FileUse::Write, mode);
    if (made < 0)
        return FileAccessDenied;
    ::close(made);

    const RecordStatus status = [&] {
        const Connected target = connect(path, {"PRAGMA journal_mode = OFF", "PRAGMA synchronous = FULL", "BEGIN",
                                                "CREATE TABLE records (key BLOB PRIMARY KEY, data BLOB NOT NULL)"});
        if (target.status != Ok)
            return target.status;
        RecordFile records(target.value, Table, {});
        const RecordStatus filled = fill(records);
        return filled == Ok ? target.value->execute("COMMIT") : filled;
    }();
    if (status != Ok)
        file.remove();
    return status;
}

QString recordNamed(qint64 number, const QByteArray& key) {
    return QString("record %1 (key %2)").arg(number).arg(keyShown(key));
}

/// Reads the table itself and not its index, so that a damaged index hides no record. A row that holds no record is
/// not copied under the name that its data begins with; the file is not rebuilt then.
Verdict copyRecords(SqlConnection& source, RecordFile& target, const std::function<void(int)>& progress) {
    qint64 total = 0;
    Verdict verdict{source.select("SELECT count(*) FROM records NOT INDEXED", {},
                                  [&](const QByteArray& count) { total = count.toLongLong(); }),
                    "counting its records"};
    qint64 read = 0;
    QByteArray lastKey;
    QStringList damaged;
    int told = 0;
    const auto copy = [&](const QByteArray& key, const QByteArray& record) {
        if (verdict.status != Ok)
            return;
        ++read;
        if (!holdsRecord(key, record))
            damaged.append(keyShown(key));
        else if (const RecordStatus status = target.insert(record); status != Ok)
            verdict = {status, "writing " + recordNamed(read, key)};
        lastKey = key;
        const int percent = static_cast<int>(read * 100 / (total + 1));
        if (std::exchange(told, percent) != percent)
            progress(percent);
    };
    const RecordStatus status = source.selectPairs(EveryRow, {}, copy);
    if (verdict.status == Ok && status != Ok)
        verdict = {status,
                   read == 0 ? QString("reading its first record") : "reading on after " + recordNamed(read, lastKey)};
    if (verdict.status == Ok && !damaged.isEmpty())
        verdict = {FileCorrupt, "rows that hold no record, of the keys " + keysShown(damaged)};
    return verdict.status == Ok ? Verdict{} : verdict;
}

/// Whether the owner of the old file can still read and write it as a member of its group, when the new one is this
/// user's.
bool ownerKeepsItsRights(const QByteArray& file, const struct stat& old) {
    if (::listxattr(file.constData(), nullptr, 0) > 0) // an ACL could give the owner more than its group
        return false;
    const mode_t ownersRights = (old.st_mode >> 6) & 06;
    if ((ownersRights & ~(old.st_mode >> 3)) != 0)
        return false;
    passwd entry{};
    passwd* owner = nullptr;
    std::array<char, 4096> names{};
    if (::getpwuid_r(old.st_uid, &entry, names.data(), names.size(), &owner) != 0 || owner == nullptr)
        return false;
    int count = 256;
    std::vector<gid_t> groups(count);
    if (::getgrouplist(owner->pw_name, owner->pw_gid, groups.data(), &count) < 0)
        return false;
    return std::ranges::find(groups.begin(), groups.begin() + count, old.st_gid) != groups.begin() + count;
}

/// The new file takes the properties of the old one, as a replaced file does, and its owner where this user may.
Verdict takeRights(const QString& fresh, const QString& source) {
    const QByteArray file = QFile::encodeName(source);
    const int handle = ::open(QFile::encodeName(fresh).constData(), O_RDONLY | O_CLOEXEC);
    struct stat old {};
    struct stat now {};
    if (handle < 0 || ::stat(file.constData(), &old) != 0) {
        if (handle >= 0)
            ::close(handle);
        return {IoError, "looking at the new file and the old one"};
    }
    const bool all = takePropertiesOf(handle, source);
    if (!all) { // the owner cannot be changed, but the group and the mode perhaps can
        ::fchown(handle, uid_t(-1), old.st_gid);
        ::fchmod(handle, old.st_mode & 07777);
    }
    const bool seen = ::fstat(handle, &now) == 0;
    ::close(handle);
    if (all)
        return {};
    if (!seen || now.st_gid != old.st_gid)
        return {AccessDenied, "a new file could not have its group"};
    if ((now.st_mode & 07777) != (old.st_mode & 07777))
        return {AccessDenied, "a new file could not have its mode"};
    if (now.st_uid == old.st_uid)
        return {AccessDenied, "a new file could not have its ACL or extended attributes"};
    if (!ownerKeepsItsRights(file, old))
        return {AccessDenied, "a new file would be this user's, and its owner would lose rights to it"};
    return {};
}

Verdict copyFile(const QString& source, const QString& target, const std::function<void(int)>& progress) {
    // The write lock keeps other instances from storing a record that the copy would miss.
    Connected old;
    if (Verdict checked = openChecked(old, source, {"BEGIN IMMEDIATE", "SELECT key, data FROM records LIMIT 0"});
        checked.status != Ok)
        return checked;
    Verdict copied;
    // Owner-only until it has the old file's properties.
    const RecordStatus status = build(target, S_IRUSR | S_IWUSR, [&](RecordFile& records) {
        copied = copyRecords(*old.value, records, progress);
        return copied.status;
    });
    if (status != Ok)
        return copied.status != Ok ? copied : Verdict{status, "writing the new file"};
    if (Verdict kept = takeRights(target, source); kept.status != Ok) {
        QFile::remove(target);
        return kept;
    }
    progress(100);
    return {};
}

/// A record file is its owner's only, unless its folder has a default ACL, which then decides, as it does for the
/// folder's other new files; a mode of 0600 would give it an ACL mask that lets nobody else in.
mode_t newFileMode(const QString& file) {
    const QByteArray folder = QFile::encodeName(QFileInfo(file).path());
    return ::getxattr(folder.constData(), "system.posix_acl_default", nullptr, 0) > 0 ? 0666 : S_IRUSR | S_IWUSR;
}

QString withExtension(const QString& path, const QString& extension) {
    const QFileInfo file(path);
    return pathIn(file.path(), file.completeBaseName() + '.' + extension);
}

/// The file behind the links, where every user whose link root followed could have made or replaced it in its folder
/// himself, as a new file or a rebuild does; the steps after it go by that path, which no longer names those users.
std::optional<QString> changeableTarget(const QString& path) {
    const std::optional<WalkedPath> walked = walkPath(path);
    if (!walked)
        return errno == EACCES ? std::nullopt : std::optional(path); // a missing folder is for the steps to report
    struct stat status {};
    if (!walked->allowsNewFile() ||
        (walked->exists && ::fstatat(walked->folder, walked->name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
         !walked->allows(status, FileUse::Write)))
        return std::nullopt;
    return QFile::decodeName(walked->path);
}

} // namespace

std::unique_ptr<NamedLock> recordFileLock(const QString& path) {
    const QFileInfo file(linkTarget(path));
    const QString folder = QFileInfo(file.path()).canonicalFilePath();
    const QString named = QDir(folder.isEmpty() ? file.absolutePath() : folder).filePath(file.fileName());
    const QByteArray hash = QCryptographicHash::hash(named.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return std::make_unique<NamedLock>("record-" + QString::fromLatin1(hash));
}

OpenedFile openLocalFile(const QString& path) {
    Connected file;
    Verdict verdict = openChecked(file, path, {"BEGIN", "SELECT key, data FROM records LIMIT 0"});
    // EXTRA is FULL and a sync of the folder, without which a power cut could bring the journal back.
    for (const char* statement : {"COMMIT", "PRAGMA synchronous = EXTRA"}) {
        if (verdict.status == Ok)
            verdict = {file.value->execute(statement), statement};
    }
    if (verdict.status != Ok) {
        qWarning("%s is not opened: %s", qUtf8Printable(path), qUtf8Printable(verdict.why));
        return {verdict.status};
    }
    return {Ok, std::make_unique<RecordFile>(file.value, Table,
                                             EngineQueries{.outsideKeys = OutsideKeys,
                                                           .sameName = SameName,
                                                           .withoutIndex = "SELECT count(*) FROM records NOT INDEXED",
                                                           .beginWrite = "BEGIN IMMEDIATE"})};
}

RecordStatus trm_Create(const QString& path) {
    // A link whose file is missing stays a link.
    const std::optional<QString> target = changeableTarget(path);
    if (!target)
        return FileAccessDenied;
    const QString& file = *target;
    if (QFile::exists(file))
        return FileAlreadyExists;
    const QString draft = file + "-draft";
    const RecordStatus status = build(draft, newFileMode(file), [](RecordFile&) { return Ok; });
    if (status != Ok)
        return status;
    QFile::remove(file + "-journal"); // that of a deleted file would be played back into the new one
    return renameToFreeName(draft, file) ? Ok : IoError;
}

Rebuilt trm_Rebuild(const QString& path, const std::function<void(int)>& progress) {
    const std::optional<QString> target = changeableTarget(path);
    if (!target)
        return {FileAccessDenied, "following a link of another user to where he could not have rebuilt it"};
    const QString& file = *target;
    const QString fresh = withExtension(file, "NEW");
    const QString previous = withExtension(file, "OLD");
    // Every operation of the instances holds the mutex, or where it waited too long for it, the file's lock.
    NamedLock mutex(DbAccessLockName);
    const std::unique_ptr<NamedLock> lock = recordFileLock(file);
    const NamedLock::Guard serialised(mutex, recordFileLockLimit);
    const NamedLock::Guard alone(*lock, recordFileLockLimit);
    if (serialised.result() != NamedLock::Result::Acquired || alone.result() != NamedLock::Result::Acquired)
        return {FileLocked, "waiting for the operations of other instances"};
    if (Verdict copied = copyFile(file, fresh, progress); copied.status != Ok)
        return copied;

    // Whatever has the name NAME.OLD goes, also a link that leads nowhere, through which a copy would be written.
    const QByteArray old = QFile::encodeName(previous);
    const bool movedAway = (::unlink(old.constData()) == 0 || errno == ENOENT) && renameToFreeName(file, previous);
    if (movedAway && renameToFreeName(fresh, file))
        return {};
    qWarning("Cannot put %s in the place of %s", qUtf8Printable(fresh), qUtf8Printable(file));
    // While the file is not back, NAME.NEW stays as the sign for `undoInterruptedRebuild`.
    if (!movedAway || renameToFreeName(previous, file))
        QFile::remove(fresh);
    return {IoError,
            movedAway ? "putting the new file in its place" : "moving it aside as " + QFileInfo(previous).fileName()};
}

RecordStatus undoInterruptedRebuild(const QString& path) {
    const std::optional<QString> target = changeableTarget(path);
    if (!target)
        return Ok; // the opening refuses such a link
    const QString& file = *target;
    if (QFile::exists(file))
        return Ok;
    const QString fresh = withExtension(file, "NEW");
    const QString previous = withExtension(file, "OLD");
    if (!FileExists(fresh) || !FileExists(previous))
        return Ok;
    if (!renameToFreeName(previous, file))
        return IoError;
    QFile::remove(fresh);
    return Ok;
}

} // namespace keldra
