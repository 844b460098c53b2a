/*
 * Formats dates, numbers and status words as the fields of a measured-data line, and takes such a
 * line apart again. The separator follows the decimal mark, so a decimal comma never meets a comma
 * between fields. `line` and `splitCsvLine` are counterparts: the quotes that one adds and
 * doubles, the other removes.
 */
#include "data/csv_format.h"

#include "link/value_texts.h"
#include "shell/dates.h"
#include "shell/workspace.h"

namespace keldra {

QString CsvFormat::dateText(double date) const {
    return UT_FORMAT_DATE(date, dateMask());
}

// Both texts come from the 24-hour function, so that at midnight the day and the time change over
// together.
std::pair<QString, QString> CsvFormat::stampTexts(double time) const {
    return {UT_FORMAT_DATE24(time, dateMask()), UT_FORMAT_DATE24(time, "HH:NN:SS")};
}

QString CsvFormat::dateMask() const {
    return monthFirst ? "MM/DD/YYYY" : "DD.MM.YYYY";
}

QString CsvFormat::valueText(double value, int decimals) const {
    QString text = WertFormat(value, decimals).text;
    // A status word such as "Checks." keeps its point.
    return decimalComma && value <= HighestMeasuredValue ? text.replace(u'.', u',') : text;
}

QByteArray CsvFormat::line(const QStringList& fields) const {
    QByteArrayList written;
    for (const QString& field : fields) {
        QByteArray bytes = field.toUtf8();
        const bool needsQuotes = bytes.contains(separator()) || bytes.contains('"');
        written << (needsQuotes ? '"' + bytes.replace('"', "\"\"") + '"' : bytes);
    }
    return written.join(separator()) + "\r\n";
}

CsvFormat workspaceCsvFormat() {
    return {.decimalComma = WorkspaceRecord.CSV_Format_Flag != 0, .monthFirst = WorkspaceRecord.CSV_Date_Flag != 0};
}

std::optional<QStringList> splitCsvLine(QStringView line, QChar separator) {
    QStringList fields{QString()};
    bool quoted = false;
    QChar previous;
    for (const QChar character : line) {
        if (character == u'"') {
            quoted = !quoted;
            // A quote that reopens a quotation right after one that closed it stands for a quote
            // in the text: "a""b" gives a"b.
            if (quoted && previous == u'"')
                fields.last() += character;
        } else if (character == separator && !quoted) {
            fields << QString();
        } else {
            fields.last() += character;
        }
        previous = character;
    }
    return quoted ? std::nullopt : std::optional(fields);
}

} // namespace keldra
