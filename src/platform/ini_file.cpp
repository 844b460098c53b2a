/*
 * Parses INI text into a map from section and key to value, and looks values up in it. Both the
 * parser and the lookup lower the case of section and key, which is what makes them match.
 */
#include "platform/ini_file.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QList>
#include <QStringDecoder>

namespace keldra {
namespace {

// One invalid UTF-8 sequence makes the whole content go through `fromAnsi`; the two encodings are
// never mixed.
QString decode(QByteArrayView content) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(content);
    return utf8.hasError() ? fromAnsi(content) : text;
}

// The size check keeps a lone quote, which both starts and ends with itself, as it is.
QString unquoted(const QString& value) {
    const bool quoted = value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
    return quoted ? value.mid(1, value.size() - 2) : value;
}

} // namespace

IniFile::IniFile(QByteArrayView content) {
    QString section;
    for (const QString& rawLine : decode(content).split(u'\n')) {
        // Trimming also takes the carriage return that splitting at line feeds leaves behind.
        const QString line = rawLine.trimmed();
        if (line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        // A heading without "]" runs to the end of its line. Otherwise the first "=" divides the
        // line, so `Path = "a=b"` stores a=b under "path"; lines without a key are skipped.
        if (line.startsWith(u'['))
            section = line.mid(1).section(u']', 0, 0).trimmed().toLower();
        else if (const qsizetype equals = line.indexOf(u'='); equals > 0)
            values_.try_emplace({section, line.left(equals).trimmed().toLower()},
                                unquoted(line.mid(equals + 1).trimmed()));
    }
}

IniFile IniFile::read(const QString& path) {
    const auto content = readFile(path, mostBytes);
    // A missing file is no cause for a warning; it simply gives no entries.
    if (!content && FileExists(path))
        qWarning("Cannot read %s", qUtf8Printable(path));
    if (content && content->size() > mostBytes) {
        qWarning("Cannot read %s: it is damaged, larger than %lld bytes", qUtf8Printable(path), mostBytes);
        return {};
    }
    return IniFile(content.value_or(QByteArray()));
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const auto found = values_.find({section.toLower(), key.toLower()});
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

} // namespace keldra
