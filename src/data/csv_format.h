#pragma once

#include <QStringList>

#include <optional>
#include <utility>

// The fields and lines of a measured-data file. See docs/MEASURED_DATA.md.

namespace keldra {

inline constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

struct CsvFormat {
    bool decimalComma = false;
    bool monthFirst = false;

    char separator() const { return decimalComma ? ';' : ','; }
    QString dateText(double date) const;
    /// The date and the time of a stored time stamp. Midnight is 24:00:00 of the day whose last interval it ends.
    std::pair<QString, QString> stampTexts(double time) const;
    /// The number with its decimals, or the status word that stands in its place.
    QString valueText(double value, int decimals) const;
    /// The fields, quoted where they need it, and the line end.
    QByteArray line(const QStringList& fields) const;

private:
    QString dateMask() const;
};

/// The format that the user chose in `CSVFORMAT`.
CsvFormat workspaceCsvFormat();

/// The fields of a line without its end; nothing when a quotation is not closed.
std::optional<QStringList> splitCsvLine(QStringView line, QChar separator);

} // namespace keldra
