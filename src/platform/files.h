#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QStringList>

#include <optional>

namespace keldra {

/// The path of `name` in the folder. An existing entry is found whatever its case; an exact match comes first.
QString pathIn(const QString& folder, const QString& name);

/// Whether there is an ordinary file at the path; a folder does not count.
bool FileExists(const QString& path);

/// The sorted names of the folder's ordinary files that match a pattern such as "*.INI", whatever their case.
QStringList SucheDateien(const QString& folder, const QString& pattern);

/// The whole file, or nothing when it is missing or cannot be read.
std::optional<QByteArray> readFile(const QString& path);

enum class FileAccess { Usual, OwnerOnly };

/// A file written in parts beside the old one, which it replaces only once all of it is on the disk. Until the rename,
/// and after any failure before it, the old one is intact. The first failure is logged, and every later step fails.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path, FileAccess access = FileAccess::Usual);

    [[nodiscard]] bool open();
    bool isOpen() const { return file_.isOpen(); }
    [[nodiscard]] bool write(QByteArrayView bytes);
    /// Flushes the file to the disk and renames it. Without a commit the new file is thrown away.
    [[nodiscard]] bool commit();

    QString path() const { return file_.fileName(); }

private:
    bool succeeded(bool done);

    QSaveFile file_;
    FileAccess access_;
    bool failed_ = false;
};

/// Writes the whole file in one step of a `FileReplacement`.
[[nodiscard]] bool replaceFile(const QString& path, QByteArrayView content, FileAccess access = FileAccess::Usual);

} // namespace keldra
