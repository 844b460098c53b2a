#pragma once

#include <QByteArray>
#include <QByteArrayView>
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

/// Writes the file beside the old one, flushes it to the disk and renames it. After a failure the old one is intact.
[[nodiscard]] bool replaceFile(const QString& path, QByteArrayView content, FileAccess access = FileAccess::Usual);

} // namespace keldra
