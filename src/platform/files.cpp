#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

namespace keldra {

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
    FileReplacement file(path, access);
    return file.open() && file.write(content) && file.commit();
}

} // namespace keldra
