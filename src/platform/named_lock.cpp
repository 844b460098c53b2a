#include "platform/named_lock.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace keldra {
namespace {

constexpr Milliseconds retryInterval = 2ms;

/// Anyone can take a name in the temporary folder first, so the folder counts only when it is really ours alone.
bool makePrivateFolder(const QByteArray& path) {
    ::mkdir(path.constData(), S_IRWXU);
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

QString privateFolder() {
    if (const QString chosen = qEnvironmentVariable("KELDRA_LOCK_DIR"); !chosen.isEmpty()) {
        QDir().mkpath(chosen);
        return chosen;
    }
    const QString folder = QDir::temp().filePath("keldra-" + QString::number(::geteuid()));
    if (makePrivateFolder(QFile::encodeName(folder)))
        return folder;
    // The home folder itself holds the user's own files, such as a folder named "kept".
    const QString home = QDir::home().filePath(".keldra");
    qWarning("%s is not this user's own folder; the lock files go to %s", qUtf8Printable(folder), qUtf8Printable(home));
    if (makePrivateFolder(QFile::encodeName(home)))
        return home;
    return QDir::homePath();
}

/// This process's one descriptor of a lock file: a second one would compete with it. The file is never removed, since
/// a process that still had it open would then lock another file than the rest.
class NamedLock::File {
public:
    static std::shared_ptr<File> shared(const QString& path) {
        static std::map<QString, std::weak_ptr<File>> opened;
        std::shared_ptr<File> file = opened[path].lock();
        if (!file)
            opened[path] = file = std::make_shared<File>(path);
        return file;
    }

    /// The lock is `path`.lock; a process that waits for it holds a share of `path`.waiting meanwhile.
    explicit File(const QString& path)
        : descriptor_(openLockFile(path + ".lock")), waiting_(openLockFile(path + ".waiting")) {}

    File(const File&) = delete;
    File& operator=(const File&) = delete;

    ~File() {
        for (const int descriptor : {descriptor_, waiting_}) {
            if (descriptor >= 0)
                ::close(descriptor);
        }
    }

    Result lock(Milliseconds limit, Sharing sharing) {
        // Held here already: a share under an exclusive hold is given, but a share cannot become exclusive in place.
        if (holders_ > 0 && sharing == Sharing::Exclusive && sharing_ == Sharing::Shared)
            return Result::TimedOut;
        const Result result = holders_ > 0 ? Result::Acquired : waitFor(limit, sharing);
        if (result == Result::Acquired && holders_++ == 0)
            sharing_ = sharing;
        return result;
    }

    bool othersWaiting() const {
        if (::flock(waiting_, LOCK_EX | LOCK_NB) != 0)
            return errno == EWOULDBLOCK;
        ::flock(waiting_, LOCK_UN);
        return false;
    }

    void unlock() {
        if (--holders_ == 0)
            ::flock(descriptor_, LOCK_UN);
    }

private:
    // O_CLOEXEC: a viewer or a new instance that we start must not keep our lock alive.
    static int openLockFile(const QString& path) {
        const int descriptor =
            ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor < 0)
            qErrnoWarning("Cannot open the lock file %s", qUtf8Printable(path));
        return descriptor;
    }

    /// Says that it waits from its first refusal on, so that a holder that takes the lock again and again can let it
    /// have its turn.
    Result waitFor(Milliseconds limit, Sharing sharing) {
        const auto end = std::chrono::steady_clock::now() + limit;
        const int operation = (sharing == Sharing::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
        bool announced = false;
        Result result = Result::Acquired;
        while (::flock(descriptor_, operation) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                result = Result::Failed;
                break;
            }
            if (std::chrono::steady_clock::now() >= end) {
                result = Result::TimedOut;
                break;
            }
            announced = announced || ::flock(waiting_, LOCK_SH | LOCK_NB) == 0;
            std::this_thread::sleep_for(retryInterval);
        }
        if (announced)
            ::flock(waiting_, LOCK_UN);
        return result;
    }

    int descriptor_;
    int waiting_;
    int holders_ = 0;
    Sharing sharing_ = Sharing::Exclusive;
};

NamedLock::NamedLock(const QString& name) : file_(File::shared(QDir(privateFolder()).filePath('.' + name))) {}

NamedLock::~NamedLock() {
    while (acquisitions_ > 0)
        release();
}

NamedLock::Result NamedLock::acquire(Milliseconds limit, Sharing sharing) {
    const Result result = file_->lock(limit, sharing);
    if (result == Result::Acquired)
        ++acquisitions_;
    return result;
}

bool NamedLock::othersWaiting() const {
    return file_->othersWaiting();
}

void NamedLock::release() {
    if (acquisitions_ == 0)
        return;
    --acquisitions_;
    file_->unlock();
}

} // namespace keldra
