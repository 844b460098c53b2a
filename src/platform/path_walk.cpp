#include "platform/files.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace keldra {
namespace {

constexpr int mostLinksFollowed = 40; // as the system follows them
constexpr mode_t mayRead = 4, mayWrite = 2, maySearch = 1;

std::vector<gid_t> groupsOf(uid_t uid) {
    passwd entry{};
    passwd* user = nullptr;
    std::array<char, 4096> names{};
    if (::getpwuid_r(uid, &entry, names.data(), names.size(), &user) != 0 || user == nullptr)
        return {}; // a user without an entry has only the rights of everyone
    int count = 256;
    std::vector<gid_t> groups(count);
    if (::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &count) < 0)
        return {user->pw_gid};
    groups.resize(count);
    return groups;
}

/// By the mode alone: an ACL may give the user more, which is then not counted.
bool permits(const Follower& user, const struct stat& status, mode_t wanted) {
    mode_t bits = status.st_mode & S_IRWXO;
    if (status.st_uid == user.uid)
        bits = (status.st_mode >> 6) & 07;
    else if (std::ranges::find(user.groups, status.st_gid) != user.groups.end())
        bits = (status.st_mode >> 3) & 07;
    return (bits & wanted) == wanted;
}

bool allPermit(const std::vector<Follower>& users, const struct stat& status, mode_t wanted) {
    return std::ranges::all_of(users, [&](const Follower& user) { return permits(user, status, wanted); });
}

/// The system's protection of shared folders (fs.protected_symlinks) lets a process follow a link in a sticky folder
/// that everyone may write only where the link is its own or its folder's owner's. It holds here also where that
/// protection is switched off.
bool protectedRuleFollows(const struct stat& folder, const struct stat& link) {
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

std::deque<QByteArray> partsOf(const QByteArray& path) {
    std::deque<QByteArray> parts;
    for (const QByteArray& part : path.split('/')) {
        if (!part.isEmpty() && part != ".")
            parts.push_back(part);
    }
    return parts;
}

class Walk {
public:
    /// From the root folder: `path` is absolute.
    explicit Walk(const QByteArray& path)
        : parts_(partsOf(path)), folder_(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~Walk() {
        if (folder_ >= 0)
            ::close(folder_);
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    /// False with the reason in errno: EACCES where a link may not be followed.
    bool run() {
        if (folder_ < 0 || !lookAtFolder())
            return false;
        if (parts_.empty()) { // the path is a folder itself
            errno = EISDIR;
            return false;
        }
        while (!parts_.empty()) {
            const QByteArray part = parts_.front();
            parts_.pop_front();
            if (!step(part, parts_.empty()))
                return false;
        }
        return true;
    }

    WalkedPath result() {
        WalkedPath walked;
        walked.folder = std::exchange(folder_, -1);
        walked.name = name_;
        walked.path = '/' + (shown_ + QList{name_}).join('/');
        walked.followers = followers_;
        walked.exists = exists_;
        return walked;
    }

private:
    bool lookAtFolder() {
        if (::fstat(folder_, &folderStatus_) != 0)
            return false;
        // To reach what is in a folder, every user whose link led here must be able to pass it.
        if (!allPermit(followers_, folderStatus_, maySearch)) {
            errno = EACCES;
            return false;
        }
        return true;
    }

    bool step(const QByteArray& part, bool last) {
        if (part == ".." && last) {
            errno = EISDIR;
            return false;
        }
        if (part == "..")
            return enter(part, ::openat(folder_, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        const int entry = ::openat(folder_, part.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (entry < 0 && errno == ENOENT && last) {
            name_ = part;
            return true;
        }
        if (entry < 0)
            return false;
        struct stat status {};
        if (::fstat(entry, &status) != 0) {
            ::close(entry);
            return false;
        }
        if (S_ISLNK(status.st_mode))
            return follow(entry, status);
        if (last) {
            ::close(entry);
            name_ = part;
            exists_ = true;
            return true;
        }
        if (!S_ISDIR(status.st_mode)) {
            ::close(entry);
            errno = ENOTDIR;
            return false;
        }
        return enter(part, entry);
    }

    bool enter(const QByteArray& part, int folder) {
        if (folder < 0)
            return false;
        ::close(folder_);
        folder_ = folder;
        if (part != "..")
            shown_.append(part);
        else if (!shown_.isEmpty()) // above the root folder is the root folder
            shown_.removeLast();
        return lookAtFolder();
    }

    bool follow(int link, const struct stat& status) {
        std::array<char, PATH_MAX> target{};
        const ssize_t size = ::readlinkat(link, "", target.data(), target.size());
        ::close(link);
        if (size <= 0 || ++followed_ > mostLinksFollowed) {
            errno = size < 0 ? errno : size == 0 ? ENOENT : ELOOP;
            return false;
        }
        if (!protectedRuleFollows(folderStatus_, status)) {
            errno = EACCES; // as the system answers where its protection holds
            return false;
        }
        // Root goes only where the link's owner could have gone himself.
        if (::geteuid() == 0 && status.st_uid != 0 &&
            std::ranges::none_of(followers_, [&](const Follower& user) { return user.uid == status.st_uid; }))
            followers_.push_back({status.st_uid, groupsOf(status.st_uid)});
        const QByteArray linked(target.data(), size);
        const std::deque<QByteArray> parts = partsOf(linked);
        parts_.insert(parts_.begin(), parts.begin(), parts.end());
        if (linked.startsWith('/')) {
            const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (root < 0)
                return false;
            ::close(folder_);
            folder_ = root;
            shown_.clear();
            if (!lookAtFolder())
                return false;
        }
        if (parts_.empty()) { // a link to a folder at the last part
            errno = EISDIR;
            return false;
        }
        return true;
    }

    std::deque<QByteArray> parts_;
    int folder_ = -1;
    struct stat folderStatus_ {};
    QList<QByteArray> shown_; ///< the folders walked through, without links
    QByteArray name_;
    bool exists_ = false;
    int followed_ = 0;
    std::vector<Follower> followers_;
};

} // namespace

WalkedPath::~WalkedPath() {
    if (folder >= 0)
        ::close(folder);
}

WalkedPath::WalkedPath(WalkedPath&& other) noexcept
    : folder(std::exchange(other.folder, -1)), name(std::move(other.name)), path(std::move(other.path)),
      followers(std::move(other.followers)), exists(other.exists) {}

WalkedPath& WalkedPath::operator=(WalkedPath&& other) noexcept {
    if (this != &other) {
        if (folder >= 0)
            ::close(folder);
        folder = std::exchange(other.folder, -1);
        name = std::move(other.name);
        path = std::move(other.path);
        followers = std::move(other.followers);
        exists = other.exists;
    }
    return *this;
}

QByteArray WalkedPath::folderHere() const {
    return "/proc/self/fd/" + QByteArray::number(folder);
}

QByteArray WalkedPath::here() const {
    return folderHere() + '/' + name;
}

bool WalkedPath::allows(const struct stat& status, FileUse use) const {
    const mode_t wanted = use == FileUse::Read ? mayRead : mayWrite;
    return allPermit(followers, status, wanted);
}

bool WalkedPath::allowsNewFile() const {
    struct stat status {};
    return ::fstat(folder, &status) == 0 && allPermit(followers, status, mayWrite | maySearch);
}

std::optional<WalkedPath> walkPath(const QString& path) {
    const QByteArray named = QFile::encodeName(path);
    // The current folder as the system names it, without links.
    Walk walk(named.startsWith('/') ? named : QFile::encodeName(QDir::currentPath()) + '/' + named);
    if (!walk.run())
        return std::nullopt;
    return walk.result();
}

int openPath(const QString& path, int flags, FileUse use, mode_t mode, QString* reached) {
    std::optional<WalkedPath> walked = walkPath(path);
    if (!walked)
        return -1;
    if (reached)
        *reached = QFile::decodeName(walked->path);
    if (!walked->exists && (flags & O_CREAT) && !walked->allowsNewFile()) {
        errno = EACCES;
        return -1;
    }
    // Only looked at: opening a FIFO lets a writer that waits for a reader go on, and opening a device runs its
    // driver, which raises the lines of a serial port.
    struct stat entry {};
    if (walked->exists && ::fstatat(walked->folder, walked->name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
        (S_ISFIFO(entry.st_mode) || S_ISCHR(entry.st_mode) || S_ISBLK(entry.st_mode) || S_ISSOCK(entry.st_mode))) {
        errno = EINVAL;
        return -1;
    }
    // Without blocking, the opening of a FIFO waits for a writer, and that of a terminal can take it over.
    constexpr int always = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // A file that this call makes is checked by its folder; one that appeared meanwhile like any other.
    bool made = !walked->exists && (flags & O_CREAT);
    int handle = ::openat(walked->folder, walked->name.constData(), flags | always | (made ? O_EXCL : 0), mode);
    if (handle < 0 && made && errno == EEXIST && !(flags & O_EXCL)) {
        made = false;
        handle = ::openat(walked->folder, walked->name.constData(), (flags & ~O_CREAT) | always);
    }
    if (handle < 0)
        return -1;
    struct stat status {};
    int error = 0;
    if (::fstat(handle, &status) != 0)
        error = errno;
    else if (!S_ISREG(status.st_mode))
        error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    else if (!made && !walked->allows(status, use))
        error = EACCES;
    else if (!(flags & O_NONBLOCK) && ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error == 0)
        return handle;
    ::close(handle);
    errno = error;
    return -1;
}

bool openFile(QFile& file, const QString& path, QIODevice::OpenMode mode, mode_t created) {
    int flags = mode.testFlag(QIODevice::ReadWrite)   ? O_RDWR
                : mode.testFlag(QIODevice::WriteOnly) ? O_WRONLY
                                                      : O_RDONLY;
    if (mode & (QIODevice::WriteOnly | QIODevice::Append))
        flags |= O_CREAT;
    if (mode.testFlag(QIODevice::Append))
        flags |= O_APPEND | (mode.testFlag(QIODevice::ReadOnly) ? O_RDWR : O_WRONLY);
    const FileUse use = flags & (O_WRONLY | O_RDWR) ? FileUse::Write : FileUse::Read;
    const int handle = openPath(path, flags, use, created);
    if (handle < 0)
        return false;
    file.setFileName(path);
    if (!file.open(handle, mode.testFlag(QIODevice::Append) ? mode | QIODevice::WriteOnly : mode,
                   QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return false;
    }
    return true;
}

bool makeFolder(const QString& path, QString* failure) {
    const std::optional<WalkedPath> walked = walkPath(path);
    struct stat status {};
    bool made = false;
    if (walked && walked->exists) {
        made = ::fstatat(walked->folder, walked->name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
        if (made && !S_ISDIR(status.st_mode)) {
            made = false;
            errno = ENOTDIR;
        }
    } else if (walked) {
        made = walked->allowsNewFile() ? ::mkdirat(walked->folder, walked->name.constData(), 0777) == 0
                                       : (errno = EACCES, false);
    }
    if (!made && failure)
        *failure = QString::fromLocal8Bit(std::strerror(errno));
    return made;
}

bool renameToFreeName(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    // A file system without that kind of rename.
    struct stat status {};
    if (::lstat(target.constData(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && ::rename(source.constData(), target.constData()) == 0;
}

QString linkTarget(const QString& path) {
    const std::optional<WalkedPath> walked = walkPath(path);
    return walked ? QFile::decodeName(walked->path) : path;
}

} // namespace keldra
