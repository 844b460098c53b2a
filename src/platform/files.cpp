/*
 * Finds files by name regardless of case, and reads or replaces whole files. Reading goes through
 * `openFile`, writing through a `FileReplacement`, so the rules for links and ordinary files stay
 * in those two.
 */
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keldra {

QString pathIn(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (!dir.exists(name)) {
        // Sorting by name settles which entry wins where several differ only in case.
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
    // `IgnoreCase` affects only the sorting; the pattern ignores case because
    // `QDir::CaseSensitive` is not among the filters.
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool openOrdinaryFile(QFile& file, const QString& path) {
    return openFile(file, path, QIODevice::ReadOnly);
}

std::optional<QByteArray> readFile(const QString& path, qint64 mostBytes) {
    QFile file;
    if (!openOrdinaryFile(file, path))
        return std::nullopt;
    constexpr qint64 part = 1 << 20;
    QByteArray content;
    content.reserve(std::min(file.size(), mostBytes) + 1);
    // Until the end, also of a file whose size says nothing, as in /proc, or of one that grows meanwhile.
    while (content.size() <= mostBytes) {
        // Asks for one byte past the limit, so a caller can tell a larger file from one that just
        // fits: with `mostBytes` 10, a longer file yields 11 bytes.
        const QByteArray read = file.read(std::min(part, mostBytes + 1 - content.size()));
        if (read.isEmpty())
            break;
        content += read;
    }
    // An empty read means either the end or an error; only this check tells them apart.
    if (file.error() != QFile::NoError)
        return std::nullopt;
    return content;
}

bool replaceFile(const QString& path, QByteArrayView content, FileAccess access, QString* failure) {
    FileReplacement file(path, access);
    const bool written = file.open() && file.write(content) && file.commit();
    if (!written && failure)
        *failure = file.failure();
    return written;
}

QString pathAndFailure(const QString& path, const QString& failure) {
    return failure.isEmpty() ? path : path + u'\n' + failure;
}

} // namespace keldra
