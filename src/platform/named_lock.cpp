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

    // O_CLOEXEC: a viewer or a new instance that we start must not keep our lock alive.
    explicit File(const QString& path)
        : descriptor_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                             S_IRUSR | S_IWUSR)) {
        if (descriptor_ < 0)
            qErrnoWarning("Cannot open the lock file %s", qUtf8Printable(path));
    }

    File(const File&) = delete;
    File& operator=(const File&) = delete;

    ~File() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }

    Result lock(Milliseconds limit, Sharing sharing) {
        // Held here already: a share under an exclusive hold is given, but a share cannot become exclusive in place.
        if (holders_ > 0 && sharing == Sharing::Exclusive && sharing_ == Sharing::Shared)
            return Result::TimedOut;
        const auto end = std::chrono::steady_clock::now() + limit;
        const int operation = (sharing == Sharing::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
        while (holders_ == 0 && ::flock(descriptor_, operation) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return Result::Failed;
            if (std::chrono::steady_clock::now() >= end)
                return Result::TimedOut;
            std::this_thread::sleep_for(retryInterval);
        }
        if (holders_++ == 0)
            sharing_ = sharing;
        return Result::Acquired;
    }

    void unlock() {
        if (--holders_ == 0)
            ::flock(descriptor_, LOCK_UN);
    }

private:
    int descriptor_;
    int holders_ = 0;
    Sharing sharing_ = Sharing::Exclusive;
};

NamedLock::NamedLock(const QString& name) : file_(File::shared(QDir(privateFolder()).filePath('.' + name + ".lock"))) {}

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

void NamedLock::release() {
    if (acquisitions_ == 0)
        return;
    --acquisitions_;
    file_->unlock();
}

} // namespace keldra
