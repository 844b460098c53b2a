#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace keldra {
namespace {

/// QSaveFile::commit ignores a failure of both steps, and would put a cut file in place of the old one.
bool reachesDisk(QSaveFile& file) {
    return file.flush() && (::fdatasync(file.handle()) == 0 || errno == EINVAL); // EINVAL: the medium cannot sync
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

bool replaceFile(const QString& path, QByteArrayView content, FileAccess access) {
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         (access == FileAccess::Usual || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) &&
                         file.write(content.data(), content.size()) == content.size() && reachesDisk(file) &&
                         file.commit();
    if (!written)
        qWarning("Cannot write %s: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
    return written;
}

} // namespace keldra
