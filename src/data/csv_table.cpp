#include "data/csv_table.h"

#include "data/csv_format.h"
#include "link/value_texts.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shell/dates.h"

#include <algorithm>
#include <cmath>

namespace keldra {
namespace {

/// Takes the first line off the text and answers it without its end.
QByteArrayView takeLine(QByteArrayView& text) {
    const qsizetype lineFeed = text.indexOf('\n');
    const QByteArrayView line = lineFeed < 0 ? text : text.first(lineFeed);
    text = text.sliced(lineFeed < 0 ? text.size() : lineFeed + 1);
    return line.endsWith('\r') ? line.chopped(1) : line;
}

/// The date and time with which the line begins.
std::optional<double> timeIn(QByteArrayView line, char separator) {
    constexpr QByteArrayView dayFirstShape = "##.##.####,##:##:##,";
    constexpr QByteArrayView monthFirstShape = "##/##/####,##:##:##,";
    if (line.size() < dayFirstShape.size())
        return std::nullopt;
    const bool monthFirst = line[2] == '/';
    std::array<int, 6> numbers{};
    auto number = numbers.begin();
    for (auto character = line.begin(); const char expected : monthFirst ? monthFirstShape : dayFirstShape) {
        if (expected == '#' && *character >= '0' && *character <= '9')
            *number = *number * 10 + (*character - '0');
        else if (expected != '#' && *character == (expected == ',' ? separator : expected))
            ++number;
        else
            return std::nullopt;
        ++character;
    }
    auto [day, month, year, hour, minute, second] = numbers;
    if (monthFirst)
        std::swap(day, month);
    // Midnight is 24:00:00 of the day before; files of earlier versions have 00:00:00 of the day itself.
    if (hour == 24 && minute == 0 && second == 0) {
        const double dayBefore = UT_DATESERIAL(year, month, day);
        return dayBefore > 0 ? std::optional(dayBefore + 1) : std::nullopt;
    }
    const double time = UT_TIMESERIAL(year, month, day, hour, minute, second);
    return time > 0 ? std::optional(time) : std::nullopt;
}

qsizetype markLength(QByteArrayView content) {
    return content.startsWith(byteOrderMark) ? QByteArrayView(byteOrderMark).size() : 0;
}

} // namespace

std::variant<CsvTable, CsvFault> CsvTable::read(const QString& path) {
    std::optional<QByteArray> content = readFile(path);
    if (!content)
        return CsvFault{CsvFault::Unreadable};
    // Files of earlier versions are in Windows-1252, which is hardly ever valid UTF-8 too. An editor may have put the
    // mark of UTF-8 in front of one.
    const QByteArrayView text = QByteArrayView(*content).sliced(markLength(*content));
    if (!text.isValidUtf8())
        content = fromAnsi(text).toUtf8();
    CsvTable table;
    table.content_ = std::move(*content);
    if (const std::optional<CsvFault> fault = table.index())
        return *fault;
    return table;
}

QStringList CsvTable::fields(int row) const {
    return split(QByteArrayView(content_).sliced(rows_[row].start, rows_[row].length)).value();
}

std::optional<CsvFault> CsvTable::index() {
    QByteArrayView rest = QByteArrayView(content_).sliced(markLength(content_));
    if (!takeHeading(takeLine(rest)))
        return CsvFault{CsvFault::NoHeading};
    for (int number = 2; !rest.isEmpty(); ++number) {
        const QByteArrayView line = takeLine(rest);
        if (!line.isEmpty() && !takeRow(line))
            return CsvFault{CsvFault::BadLine, number};
    }
    return std::nullopt;
}

bool CsvTable::takeHeading(QByteArrayView line) {
    if (!line.startsWith("Date,Time,") && !line.startsWith("Date;Time;"))
        return false;
    separator_ = line.startsWith("Date,") ? ',' : ';';
    headings_ = split(line).value_or(QStringList());
    return !headings_.isEmpty();
}

bool CsvTable::takeRow(QByteArrayView line) {
    const std::optional<double> time = timeIn(line, separator_);
    // Counting is many times faster than splitting, which only a line with quotes needs.
    const qsizetype fieldCount =
        line.contains('"') ? split(line).value_or(QStringList()).size() : std::ranges::count(line, separator_) + 1;
    if (!time || fieldCount != headings_.size())
        return false;
    rows_.push_back({line.data() - content_.constData(), line.size(), *time});
    return true;
}

std::optional<QStringList> CsvTable::split(QByteArrayView line) const {
    return splitCsvLine(QString::fromUtf8(line), QLatin1Char(separator_));
}

std::optional<double> measurementIn(QString field) {
    bool isNumber = false;
    const double value = field.replace(u',', u'.').toDouble(&isNumber);
    return isNumber && std::abs(value) <= HighestMeasuredValue ? std::optional(value) : std::nullopt;
}

} // namespace keldra
