#include "platform/files.h"

#include "platform/named_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace keldra {
namespace {

constexpr qsizetype bufferSize = 64 * 1024;
/// Content of a save in place up to this size stays in memory, which keeps the save of a retrieval as fast as a
/// replacement.
constexpr qint64 mostKeptInMemory = 8 << 20;
/// A spool file has no name, or "keldra-spool-" and six random characters for a moment in the temporary folder.
constexpr QByteArrayView spoolPrefix = "keldra-spool-";
/// A working copy is named ".<name>.keldra-" and six random characters, beside its file.
constexpr QByteArrayView workingMark = ".keldra-";
constexpr int randomLength = 6;
constexpr QByteArrayView aclAttribute = "system.posix_acl_access";
constexpr mode_t ownerOnly = S_IRUSR | S_IWUSR;
constexpr mode_t everyone = ownerOnly | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH; // as the umask narrows it
constexpr mode_t modeBits = 07777;
constexpr const char* secretRefused = "It is another user's file or has other names, and its folder does not let "
                                      "this user put a file of its own in its place, which a secret needs.";
constexpr const char* refusedLink = "following a link to where its owner could not have written";
/// How long a save in place waits for another save of the same file to end.
constexpr int mostWaitForOtherSave = 30'000; // ms

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.first(slash);
}

QByteArray nameOf(const QByteArray& path) {
    return path.sliced(path.lastIndexOf('/') + 1);
}

QByteArray inFolder(const QByteArray& folder, const QByteArray& name) {
    return folder + '/' + name;
}

/// Leaves room for the mark and the random part within the longest name, NAME_MAX bytes; cuts between characters.
QByteArray workingPrefix(const QByteArray& name) {
    qsizetype end = std::min<qsizetype>(name.size(), NAME_MAX - 1 - workingMark.size() - randomLength);
    while (end > 0 && end < name.size() && (uchar(name[end]) & 0xC0) == 0x80) // inside a character of UTF-8
        --end;
    return '.' + name.first(end) + workingMark.toByteArray();
}

/// Tries random names after the prefix until `take` succeeds or fails for another reason than a name in use.
bool takeFreeName(const QByteArray& prefix, QByteArray& name, const std::function<bool(const QByteArray&)>& take) {
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int tries = 0; tries < 100; ++tries) {
        QByteArray candidate = prefix;
        for (int count = 0; count < randomLength; ++count)
            candidate += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        if (take(candidate)) {
            name = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

/// A save that still runs holds a lock on its working copy; a killed one has left it unlocked.
void removeIfAbandoned(int folder, const char* name) {
    const int handle = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return;
    struct stat status {};
    if (::fstat(handle, &status) == 0 && S_ISREG(status.st_mode) && ::flock(handle, LOCK_EX | LOCK_NB) == 0)
        ::unlinkat(folder, name, 0);
    ::close(handle);
}

/// A folder that cannot be listed keeps them.
void removeAbandonedCopies(const QByteArray& folder, const QByteArray& prefix) {
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.constData()), ::closedir);
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries.get())) {
        const QByteArrayView name(entry->d_name);
        if (name.size() == prefix.size() + randomLength && name.startsWith(prefix))
            removeIfAbandoned(::dirfd(entries.get()), entry->d_name);
    }
}

/// An unnamed file where the file system has them, so that a killed save leaves nothing behind; else a named one.
/// Either is locked while it is in use.
int createWorkingCopy(const QByteArray& folder, const QByteArray& prefix, mode_t mode, QByteArray& name) {
    int handle = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (handle < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) { // EISDIR: a system that has none at all
        takeFreeName(prefix, name, [&](const QByteArray& candidate) {
            handle = ::open(inFolder(folder, candidate).constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode);
            return handle >= 0;
        });
    }
    if (handle >= 0)
        ::flock(handle, LOCK_EX | LOCK_NB);
    return handle;
}

/// The name under which an unnamed working copy replaces the file; a kill before the rename leaves it like a named one.
bool nameUnnamed(int handle, const QByteArray& folder, const QByteArray& prefix, QByteArray& name) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(handle);
    return takeFreeName(prefix, name, [&](const QByteArray& candidate) {
        return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, inFolder(folder, candidate).constData(),
                        AT_SYMLINK_FOLLOW) == 0;
    });
}

/// None on a file system without extended attributes; nothing where the list cannot be read.
std::optional<QList<QByteArray>> attributeNames(const std::function<ssize_t(char*, size_t)>& list) {
    ssize_t size = list(nullptr, 0);
    QByteArray names(std::max<ssize_t>(size, 0), '\0');
    if (size > 0)
        size = list(names.data(), names.size());
    if (size < 0)
        return errno == ENOTSUP ? std::optional(QList<QByteArray>()) : std::nullopt;
    names.truncate(size);
    QList<QByteArray> found = names.split('\0');
    found.removeAll(QByteArray());
    return found;
}

/// Gives the working copy the old file's attributes, the ACL among them, and takes off those that the folder gave it.
/// A secret keeps no ACL: it is for its owner only.
bool copyAttributes(int handle, const QByteArray& file, FileAccess access) {
    auto kept = attributeNames([&](char* names, size_t size) { return ::llistxattr(file.constData(), names, size); });
    const auto given = attributeNames([&](char* names, size_t size) { return ::flistxattr(handle, names, size); });
    if (!kept || !given)
        return false;
    if (access == FileAccess::OwnerOnly)
        kept->removeAll(aclAttribute.toByteArray());
    for (const QByteArray& name : *given) {
        if (!kept->contains(name) && ::fremovexattr(handle, name.constData()) != 0)
            return false;
    }
    for (const QByteArray& name : *kept) {
        QByteArray value(std::max<ssize_t>(0, ::lgetxattr(file.constData(), name.constData(), nullptr, 0)), '\0');
        if (::lgetxattr(file.constData(), name.constData(), value.data(), value.size()) != value.size() ||
            ::fsetxattr(handle, name.constData(), value.constData(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

/// Answers false where this user may not give the working copy all that the old file was: another owner, a group that
/// the user is not in, attributes that need privileges. It is given the rest all the same.
bool becomeLike(int handle, const QByteArray& file, const struct stat& old, FileAccess access) {
    struct stat copy {};
    if (::fstat(handle, &copy) != 0)
        return false;
    const mode_t mode = access == FileAccess::OwnerOnly ? ownerOnly : old.st_mode & modeBits;
    // A secret stays this user's own, whoever had the old file, and keeps its group only where the old one was his.
    const bool owned =
        access == FileAccess::OwnerOnly
            ? old.st_uid != copy.st_uid || copy.st_gid == old.st_gid || ::fchown(handle, uid_t(-1), old.st_gid) == 0
            : (copy.st_uid == old.st_uid && copy.st_gid == old.st_gid) || ::fchown(handle, old.st_uid, old.st_gid) == 0;
    const bool attributed = copyAttributes(handle, file, access);
    // After the owner, which takes the set-ID bits away, and after the ACL, which sets the group's bits.
    const bool moded = (copy.st_mode & modeBits) == mode || ::fchmod(handle, mode) == 0;
    return owned && attributed && moded;
}

/// A signal may cut a write short.
bool writeAll(int handle, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(handle, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return false;
        bytes = bytes.sliced(std::max<ssize_t>(written, 0));
    }
    return true;
}

/// Reads the handle from where it stands to its end, and hands each block on.
bool copyBlocks(int from, const std::function<bool(QByteArrayView)>& to) {
    QByteArray block(bufferSize, Qt::Uninitialized);
    for (;;) {
        const ssize_t read = ::read(from, block.data(), block.size());
        if (read == 0)
            return true;
        if (read < 0 && errno != EINTR)
            return false;
        if (read > 0 && !to(block.first(read)))
            return false;
    }
}

/// Owner-only, in the temporary folder, and without a name there once it is open.
int createSpoolFile() {
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    if (folder.isEmpty()) { // the answer where the folder is missing, which is no reason to take the root folder
        errno = ENOENT;
        return -1;
    }
    QByteArray name;
    const int handle = createWorkingCopy(folder, spoolPrefix.toByteArray(), ownerOnly, name);
    if (!name.isEmpty())
        ::unlink(inFolder(folder, name).constData());
    return handle;
}

/// EINVAL: the medium cannot sync.
bool reachesDisk(int handle) {
    return ::fsync(handle) == 0 || errno == EINVAL;
}

/// Without this, a power cut soon after the rename could bring the old file back. The new content is in place either
/// way, so a folder that cannot be synced, such as one that the user may write but not read, is only logged.
void syncFolder(const QByteArray& folder, const QByteArray& shown) {
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0 || !reachesDisk(handle))
        qErrnoWarning(errno, "A file is replaced, but its folder %s cannot be synced", folderOf(shown).constData());
    if (handle >= 0)
        ::close(handle);
}

/// Where a save in place keeps the old content while it commits, so that it outlives a kill: a folder of this user's
/// own, which nobody else may enter. Empty where there is none.
QByteArray keptFolder() {
    const QByteArray folder = QFile::encodeName(QDir(privateFolder()).filePath("kept"));
    ::mkdir(folder.constData(), S_IRWXU);
    struct stat status {};
    const bool own = ::lstat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
                     status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    if (!own)
        errno = EACCES;
    return own ? folder : QByteArray();
}

/// The kept copy of a file is named after its path; beside it, a ".path" file names the file.
QByteArray keptStem(const QByteArray& folder, const QByteArray& file) {
    return inFolder(folder, QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex().first(24) + '-' +
                                nameOf(file).first(std::min<qsizetype>(nameOf(file).size(), 100)));
}

constexpr QByteArrayView keptEnding = ".old";
/// A kept copy that is still being written, where the file system has no unnamed files.
constexpr QByteArrayView keepingPrefix = "keeping-";
constexpr QByteArrayView pathEnding = ".path";

/// Says where a kept copy of the file is, which a save that was cut off in its commit left.
void reportKeptCopy(const QByteArray& file) {
    const QByteArray folder = keptFolder();
    if (folder.isEmpty())
        return;
    const QByteArray kept = keptStem(folder, file) + keptEnding.toByteArray();
    if (::access(kept.constData(), F_OK) == 0)
        qWarning("A save of %s was cut off while it wrote the file; its earlier content is kept in %s",
                 file.constData(), kept.constData());
}

bool writtenFile(const QByteArray& path, QByteArrayView content) {
    const int handle = ::open(path.constData(), O_CREAT | O_TRUNC | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, ownerOnly);
    const bool written = handle >= 0 && writeAll(handle, content);
    if (handle >= 0)
        ::close(handle);
    return written;
}

} // namespace

QStringList savesCutOff() {
    QStringList found;
    const QByteArray folder = keptFolder();
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(folder.isEmpty() ? nullptr : ::opendir(folder.constData()),
                                                      ::closedir);
    while (entries) {
        const dirent* entry = ::readdir(entries.get());
        if (entry == nullptr)
            break;
        const QByteArray name(entry->d_name);
        if (!name.endsWith(keptEnding))
            continue;
        const QByteArray kept = inFolder(folder, name);
        const QByteArray file =
            readFile(QFile::decodeName(kept.chopped(keptEnding.size()) + pathEnding.toByteArray()), PATH_MAX)
                .value_or(QByteArray("?\n"));
        found << QFile::decodeName(file.endsWith('\n') ? file.chopped(1) : file) + ": " + QFile::decodeName(kept);
    }
    found.sort();
    return found;
}

/// Content held in memory while it is small, and beyond that in an owner-only file of the temporary folder, so that a
/// save in place takes little memory whatever its size; or the working copy that was written beside the file. A
/// failure leaves the reason in errno.
class FileReplacement::Spool {
public:
    Spool() = default;
    /// Takes over the working copy, and its name where it has one, which goes with the spool.
    Spool(int workingCopy, QByteArray name)
        : file_(workingCopy), name_(std::move(name)), size_(::lseek(workingCopy, 0, SEEK_END)) {}
    ~Spool() {
        if (!name_.isEmpty())
            ::unlink(name_.constData());
        if (file_ >= 0)
            ::close(file_);
    }

    bool isUsable() const { return size_ >= 0; }

    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    bool append(QByteArrayView bytes) {
        if (file_ < 0 && size_ + bytes.size() > mostKeptInMemory && !moveToFile())
            return false;
        if (file_ >= 0 && !writeAll(file_, bytes))
            return false;
        if (file_ < 0)
            memory_.append(bytes);
        size_ += bytes.size();
        return true;
    }

    /// Only the data and the length: a file written in place keeps its other properties.
    bool overwrite(int handle) const {
        return ::lseek(handle, 0, SEEK_SET) == 0 && copyTo(handle) && ::ftruncate(handle, size_) == 0 &&
               (::fdatasync(handle) == 0 || errno == EINVAL);
    }

private:
    bool moveToFile() {
        file_ = createSpoolFile();
        if (file_ < 0 || !writeAll(file_, memory_))
            return false;
        memory_ = QByteArray();
        return true;
    }

    bool copyTo(int handle) const {
        if (file_ < 0)
            return writeAll(handle, memory_);
        return ::lseek(file_, 0, SEEK_SET) == 0 &&
               copyBlocks(file_, [handle](QByteArrayView block) { return writeAll(handle, block); });
    }

    QByteArray memory_;
    int file_ = -1;
    QByteArray name_;
    qint64 size_ = 0;
};

FileReplacement::FileReplacement(const QString& path, FileAccess access) : path_(path), access_(access) {}

FileReplacement::~FileReplacement() {
    close();
}

bool FileReplacement::isOpen() const {
    return !std::holds_alternative<std::monostate>(state_);
}

bool FileReplacement::open() {
    if (!failure_.isEmpty() || isOpen())
        return fail("opening it", EALREADY);
    std::optional<WalkedPath> walked = walkPath(path_);
    if (!walked)
        return fail(errno == EACCES ? "following its links" : "looking at it", errno);
    walked_ = std::move(*walked);
    file_ = walked_.path;
    const QByteArray folder = walked_.folderHere();
    const QByteArray prefix = workingPrefix(walked_.name);
    removeAbandonedCopies(folder, prefix);
    if (!walked_.exists)
        return walked_.allowsNewFile() ? openNew(folder, prefix) : fail(refusedLink, EACCES);
    struct stat old {};
    if (::fstatat(walked_.folder, walked_.name.constData(), &old, AT_SYMLINK_NOFOLLOW) != 0)
        return fail("looking at it", errno);
    if (!S_ISREG(old.st_mode))
        return fail("looking at it", S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    if (!walked_.allows(old, FileUse::Write))
        return fail(refusedLink, EACCES);
    old_ = {old.st_dev, old.st_ino};
    reportKeptCopy(file_);
    // A secret goes into no file that another user has or that has other names, which others could read.
    const bool secretReplaces = access_ == FileAccess::OwnerOnly && (old.st_uid != ::geteuid() || old.st_nlink > 1);
    if (old.st_nlink > 1 && !secretReplaces) {
        if (openInPlace("it has other names"))
            return true;
        // The folder lets the user replace what it may not write, and the new file is the user's then.
        qInfo("Replacing %s, which this user may not write: it has other names", qUtf8Printable(path_));
    }
    Replacing replacing{.secretReplaces = secretReplaces};
    replacing.handle = createWorkingCopy(folder, prefix, ownerOnly, replacing.workingName);
    if (replacing.handle < 0 && (errno == EACCES || errno == EPERM) && secretReplaces)
        return failBecause("opening it", secretRefused);
    if (replacing.handle < 0 && (errno == EACCES || errno == EPERM))
        return openInPlace("its folder takes no new file") || fail("opening it to write it in place", errno);
    if (replacing.handle < 0)
        return fail("creating its working copy", errno);
    state_ = std::move(replacing);
    return true;
}

namespace {

/// A folder with a default ACL gives a new file entries of it, which a later chmod of the group would open.
bool keepsNoAcl(int handle) {
    // Taking off an ACL that is not there still changes the file.
    if (::fgetxattr(handle, aclAttribute.data(), nullptr, 0) < 0)
        return errno == ENODATA || errno == ENOTSUP;
    return ::fremovexattr(handle, aclAttribute.data()) == 0 &&
           ::fchmod(handle, ownerOnly) == 0; // the group's bits were the ACL's mask
}

} // namespace

bool FileReplacement::openNew(const QByteArray& folder, const QByteArray& prefix) {
    Replacing replacing;
    replacing.handle = createWorkingCopy(folder, prefix, access_ == FileAccess::OwnerOnly ? ownerOnly : everyone,
                                         replacing.workingName);
    if (replacing.handle < 0)
        return fail("creating its working copy", errno);
    state_ = std::move(replacing);
    // A secret is for its owner alone from its first byte.
    return access_ != FileAccess::OwnerOnly || keepsNoAcl(std::get<Replacing>(state_).handle) ||
           fail("taking the folder's ACL off", errno);
}

/// A file that the user may write but not read is opened to write only, as a plain write would, and its old content
/// cannot be kept then. It must still be the file that the save looked at.
int FileReplacement::openToWrite(bool& readable) const {
    const QByteArray file = walked_.here();
    int handle = ::open(file.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    readable = handle >= 0;
    if (handle < 0 && errno == EACCES)
        handle = ::open(file.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status {};
    if (handle >= 0 && (::fstat(handle, &status) != 0 || status.st_dev != old_.first || status.st_ino != old_.second ||
                        ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0)) {
        ::close(handle);
        errno = ESTALE;
        return -1;
    }
    return handle;
}

/// False, with the reason in errno, where the user may not write the file.
bool FileReplacement::openInPlace(const char* reason) {
    InPlace inPlace{.spool = std::make_unique<Spool>(), .reason = reason};
    inPlace.handle = openToWrite(inPlace.oldReadable);
    if (inPlace.handle < 0)
        return false;
    state_ = std::move(inPlace);
    return true;
}

bool FileReplacement::write(QByteArrayView bytes) {
    if (!failure_.isEmpty() || !isOpen())
        return fail("writing", EBADF);
    if (auto* inPlace = std::get_if<InPlace>(&state_))
        return inPlace->spool->append(bytes) || fail("keeping its new content in the temporary folder", errno);
    auto& replacing = std::get<Replacing>(state_);
    replacing.pending.append(bytes.data(), bytes.size());
    if (replacing.pending.size() < bufferSize)
        return true;
    if (!writeAll(replacing.handle, replacing.pending))
        return fail("writing", errno);
    replacing.pending.resize(0);
    return true;
}

bool FileReplacement::commit() {
    if (!failure_.isEmpty() || !isOpen())
        return fail("committing", EBADF);
    const bool done = std::holds_alternative<InPlace>(state_) ? commitInPlace(std::get<InPlace>(state_))
                                                              : commitReplacement(std::get<Replacing>(state_));
    close();
    return done;
}

/// Where a new file would not be all that the old one was, the working copy itself is written over the file instead,
/// unless the user may not write that file: the folder lets the user replace it, and the new file is the user's then.
/// A secret that takes the place of another user's file is written in no other way.
bool FileReplacement::commitReplacement(Replacing& replacing) {
    const QByteArray folder = walked_.folderHere();
    if (!writeAll(replacing.handle, replacing.pending))
        return fail("writing", errno);
    replacing.pending.clear();
    struct stat old {};
    // Whatever took the file's place meanwhile is replaced as a new file would be.
    const bool hadFile = walked_.exists &&
                         ::fstatat(walked_.folder, walked_.name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
                         old.st_dev == old_.first && old.st_ino == old_.second;
    const char* reason = hadFile && !becomeLike(replacing.handle, walked_.here(), old, access_)
                             ? "a new file could not have its owner, group, mode or attributes"
                             : nullptr;
    if (reason && !replacing.secretReplaces) {
        InPlace inPlace{.reason = reason};
        inPlace.handle = openToWrite(inPlace.oldReadable);
        if (inPlace.handle >= 0) {
            inPlace.spool = std::make_unique<Spool>(
                std::exchange(replacing.handle, -1),
                replacing.workingName.isEmpty() ? QByteArray() : inFolder(folder, replacing.workingName));
            replacing.workingName.clear();
            state_ = std::move(inPlace);
            auto& current = std::get<InPlace>(state_);
            return current.spool->isUsable() ? commitInPlace(current) : fail("reading its working copy", errno);
        }
        qInfo("Replacing %s, which this user may not write: %s", qUtf8Printable(path_), reason);
    }
    if (!reachesDisk(replacing.handle))
        return fail("flushing it to the disk", errno);
    if (replacing.workingName.isEmpty() &&
        !nameUnnamed(replacing.handle, folder, workingPrefix(walked_.name), replacing.workingName))
        return fail("naming its working copy", errno);
    if (::renameat(walked_.folder, replacing.workingName.constData(), walked_.folder, walked_.name.constData()) != 0)
        return replacing.secretReplaces && (errno == EPERM || errno == EACCES)
                   ? failBecause("renaming its working copy", secretRefused)
                   : fail("renaming its working copy", errno);
    replacing.workingName.clear();
    syncFolder(folder, file_);
    return true;
}

namespace {

/// Another save of the same file in place, by this process or another, is waited for, so that neither writes over
/// the other's half; one that takes too long fails this save.
bool lockForWriting(int handle) {
    constexpr int interval = 10; // ms
    for (int waited = 0; ::flock(handle, LOCK_EX | LOCK_NB) != 0; waited += interval) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (waited >= mostWaitForOtherSave)
            return false;
        ::usleep(interval * 1000);
    }
    return true;
}

/// The kept copy gets its name only once it is whole, so that no half of one is ever taken for the old content.
bool nameKeptCopy(int copy, const QByteArray& folder, const QByteArray& working, const QByteArray& kept) {
    if (!working.isEmpty())
        return ::rename(inFolder(folder, working).constData(), kept.constData()) == 0;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(copy);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, kept.constData(), AT_SYMLINK_FOLLOW) == 0;
}

} // namespace

/// The old content goes to a copy first, where it outlives a kill during the writing; the copy of an earlier save
/// that was cut off is kept as it is. The copy goes again once the file is whole, new or old. It is not flushed to the
/// disk, which would make a save in place much slower than a replacement; the file itself is. Another user's file
/// keeps the mode that its owner gave it; a secret is made its owner's only before its new content goes in. The file
/// is locked while it is written, so that two saves of it never mix.
bool FileReplacement::commitInPlace(InPlace& inPlace) {
    qInfo("Writing %s in place: %s", qUtf8Printable(path_), inPlace.reason);
    const int handle = inPlace.handle;
    if (!lockForWriting(handle))
        return fail("waiting for another save of it to end", errno == EWOULDBLOCK ? EBUSY : errno);
    if (access_ == FileAccess::OwnerOnly) {
        keepsNoAcl(handle);
        ::fchmod(handle, ownerOnly);
    }
    if (!inPlace.oldReadable) {
        qInfo("The old content of %s cannot be read, so it is not kept while it is written over",
              qUtf8Printable(path_));
        return inPlace.spool->overwrite(handle) || fail("writing it in place", errno);
    }
    const QByteArray folder = keptFolder();
    if (folder.isEmpty())
        return fail("making a folder for its old content", errno);
    QByteArray stem = keptStem(folder, file_);
    for (int number = 1; ::access((stem + keptEnding.toByteArray()).constData(), F_OK) == 0; ++number)
        stem = keptStem(folder, file_) + '.' + QByteArray::number(number);
    const QByteArray kept = stem + keptEnding.toByteArray();
    const QByteArray named = stem + pathEnding.toByteArray();
    removeAbandonedCopies(folder, keepingPrefix.toByteArray()); // the halves of copies whose save was killed
    QByteArray working;
    const int copy = createWorkingCopy(folder, keepingPrefix.toByteArray(), ownerOnly, working);
    bool keptNamed = false;
    const auto removeCopy = [&] {
        if (keptNamed)
            ::unlink(kept.constData());
        else if (!working.isEmpty())
            ::unlink(inFolder(folder, working).constData());
        ::unlink(named.constData());
    };
    const bool keeps = copy >= 0 && writtenFile(named, file_ + '\n') && ::lseek(handle, 0, SEEK_SET) == 0 &&
                       copyBlocks(handle, [copy](QByteArrayView block) { return writeAll(copy, block); }) &&
                       (keptNamed = nameKeptCopy(copy, folder, working, kept));
    const int keepError = errno;
    if (!keeps) {
        if (copy >= 0) { // else the name may be another save's
            ::close(copy);
            removeCopy();
        }
        return fail("keeping its old content", keepError);
    }
    if (inPlace.spool->overwrite(handle)) {
        ::close(copy);
        removeCopy();
        return true;
    }
    const int error = errno;
    const off_t size = ::lseek(copy, 0, SEEK_END);
    if (size >= 0 && ::lseek(copy, 0, SEEK_SET) == 0 && ::lseek(handle, 0, SEEK_SET) == 0 &&
        copyBlocks(copy, [handle](QByteArrayView block) { return writeAll(handle, block); }) &&
        ::ftruncate(handle, size) == 0 && (::fdatasync(handle) == 0 || errno == EINVAL))
        removeCopy();
    else
        qErrnoWarning(errno, "The old content of %s cannot be put back; it is kept in %s", qUtf8Printable(path_),
                      kept.constData());
    ::close(copy);
    return fail("writing it in place", error);
}

void FileReplacement::close() {
    if (auto* replacing = std::get_if<Replacing>(&state_)) {
        if (!replacing->workingName.isEmpty())
            ::unlinkat(walked_.folder, replacing->workingName.constData(), 0);
        if (replacing->handle >= 0)
            ::close(replacing->handle);
    } else if (auto* inPlace = std::get_if<InPlace>(&state_)) {
        if (inPlace->handle >= 0)
            ::close(inPlace->handle);
    }
    state_ = std::monostate();
}

bool takePropertiesOf(int handle, const QString& model) {
    const QByteArray file = QFile::encodeName(model);
    struct stat old {};
    return ::stat(file.constData(), &old) == 0 && becomeLike(handle, file, old, FileAccess::Usual);
}

bool FileReplacement::fail(const char* step, int error) {
    return failBecause(step, QString::fromLocal8Bit(std::strerror(error)));
}

bool FileReplacement::failBecause(const char* step, const QString& why) {
    if (failure_.isEmpty()) {
        qWarning("Cannot write %s while %s (%s)", qUtf8Printable(path_), step, qUtf8Printable(why));
        failure_ = why;
    }
    close();
    return false;
}

} // namespace keldra
