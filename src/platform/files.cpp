#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace keldra {
namespace {

/// QSaveFile::commit ignores a failure of both steps, and would put a cut file in place of the old one.
bool reachesDisk(QSaveFile& file) {
    return file.flush() && (::fdatasync(file.handle()) == 0 || errno == EINVAL); // EINVAL: the medium cannot sync
}

/// Without this, a power cut soon after the rename could bring the old file back.
bool renameReachesDisk(const QString& path) {
    const int folder =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = folder >= 0 && (::fsync(folder) == 0 || errno == EINVAL);
    if (folder >= 0)
        ::close(folder);
    return synced;
}

} // namespace

QString pathIn(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (!dir.exists(name)) {
        for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
        }
    }
    return dir.filePath(name);
}

bool FileExists(const QString& path) {
    return QFileInfo(path).isFile();
}

QStringList SucheDateien(const QString& folder, const QString& pattern) {
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!FileExists(path) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray content = file.readAll();
    if (file.error() != QFile::NoError)
        return std::nullopt;
    return content;
}

FileReplacement::FileReplacement(const QString& path, FileAccess access) : file_(path), access_(access) {}

bool FileReplacement::open() {
    return succeeded(!failed_ && file_.open(QIODevice::WriteOnly) &&
                     (access_ == FileAccess::Usual || file_.setPermissions(QFile::ReadOwner | QFile::WriteOwner)));
}

bool FileReplacement::write(QByteArrayView bytes) {
    return succeeded(!failed_ && file_.isOpen() && file_.write(bytes.data(), bytes.size()) == bytes.size());
}

bool FileReplacement::commit() {
    return succeeded(!failed_ && file_.isOpen() && reachesDisk(file_) && file_.commit() &&
                     renameReachesDisk(file_.fileName()));
}

bool FileReplacement::succeeded(bool done) {
    if (!done && !std::exchange(failed_, true)) {
        qWarning("Cannot write %s: %s", qUtf8Printable(file_.fileName()), qUtf8Printable(file_.errorString()));
        file_.cancelWriting();
    }
    return done;
}

bool replaceFile(const QString& path, QByteArrayView content, FileAccess access) {
    FileReplacement file(path, access);
    return file.open() && file.write(content) && file.commit();
}

} // namespace keldra
