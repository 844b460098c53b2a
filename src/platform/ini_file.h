#pragma once

#include <QByteArrayView>
#include <QString>

#include <map>
#include <optional>

namespace keldra {

/// The entries of an INI file, in UTF-8 or Windows-1252. Sections and keys ignore case, the first of two equal keys
/// holds, and lines that begin with ";" or "#" are comments. A value loses the blanks around it and then one pair of
/// double quotes; nothing else in it is interpreted.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(QByteArrayView content);

    /// The most that a file may hold: many times the largest that the program has, and little memory.
    static constexpr qint64 mostBytes = 1 << 20;

    /// A file that cannot be read, or is larger than `mostBytes`, has no entries.
    static IniFile read(const QString& path);

    /// The keys before the first section heading are in the section "".
    std::optional<QString> value(const QString& section, const QString& key) const;

private:
    std::map<std::pair<QString, QString>, QString> values_;
};

} // namespace keldra
