#include "data/csv_table.h"

#include "data/csv_format.h"
#include "link/value_texts.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shell/dates.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace keldra {
namespace {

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

} // namespace

/// The lines of a file, read a block at a time, with the place in the file where each begins.
class CsvTable::Scan {
public:
    Scan(QFile& file, const Progress& progress) : file_(file), progress_(progress), size_(file.size()) {}

    /// The next line without its end, or nothing at the end of the file or after a failed read.
    std::optional<QByteArrayView> next() {
        while (true) {
            const qsizetype lineFeed = block_.indexOf('\n', taken_);
            if (lineFeed >= 0 || atEnd_)
                return cut(lineFeed < 0 ? block_.size() : lineFeed);
            if (!refill())
                return std::nullopt;
        }
    }
    /// Where the line that `next` gave last begins and ends in the file.
    qint64 lineStart() const { return lineStart_; }
    qint64 lineEnd() const { return lineEnd_; }
    bool failed() const { return failed_; }
    bool stopped() const { return stopped_; }

private:
    static constexpr qint64 blockSize = 4 << 20;

    std::optional<QByteArrayView> cut(qsizetype end) {
        if (taken_ >= block_.size() && atEnd_)
            return std::nullopt;
        const QByteArrayView line = QByteArrayView(block_).sliced(taken_, end - taken_);
        lineStart_ = blockStart_ + taken_;
        lineEnd_ = blockStart_ + end;
        taken_ = end + 1;
        return line.endsWith('\r') ? line.chopped(1) : line;
    }

    /// Keeps the part of a line that the block ends in, and appends the next block to it.
    bool refill() {
        if (progress_ && size_ > 0 && !progress_(double(blockStart_ + block_.size()) / double(size_))) {
            stopped_ = true;
            return false;
        }
        block_.remove(0, taken_);
        blockStart_ += taken_;
        taken_ = 0;
        const qsizetype kept = block_.size();
        block_.resize(kept + blockSize);
        const qint64 read = file_.read(block_.data() + kept, blockSize);
        failed_ = read < 0;
        block_.resize(kept + std::max<qint64>(read, 0));
        atEnd_ = read < blockSize;
        return !failed_;
    }

    QFile& file_;
    const Progress& progress_;
    qint64 size_;
    QByteArray block_;
    qint64 blockStart_ = 0;
    qsizetype taken_ = 0;
    qint64 lineStart_ = 0;
    qint64 lineEnd_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
    bool stopped_ = false;
};

CsvTable::CsvTable() = default;
CsvTable::~CsvTable() = default;
CsvTable::CsvTable(CsvTable&&) noexcept = default;
CsvTable& CsvTable::operator=(CsvTable&&) noexcept = default;

std::variant<CsvTable, CsvFault> CsvTable::read(const QString& path, const Progress& progress) {
    CsvTable table;
    table.file_ = std::make_unique<QFile>();
    table.path_ = path;
    // Through no link that another user's rights would not have let him follow, and never waiting for a FIFO.
    if (!openOrdinaryFile(*table.file_, path))
        return CsvFault{CsvFault::Unreadable};
    // Taken before the lines, so that a change while they are read counts as one.
    const QFileInfo before(path);
    table.size_ = before.size();
    table.changedAt_ = before.lastModified();
    if (const std::optional<CsvFault> fault = table.index(progress))
        return *fault;
    return table;
}

QStringList CsvTable::fields(int row) const {
    // Another program may have changed or cut the file in place since it was read: a line that is no longer the one
    // that was read may belong to another time, or end inside a value.
    const std::optional<QByteArray> line = lineAt(row);
    std::optional<QStringList> fields;
    if (line && qHash(*line) == rows_[row].hash)
        fields = split(*line);
    if (!fields || fields->size() != fieldCount_) {
        lineChanged_ = true;
        return QStringList(fieldCount_, QString());
    }
    return *fields;
}

bool CsvTable::hasChanged() const {
    if (!file_)
        return false;
    const QFileInfo now(path_);
    return lineChanged_ || now.size() != size_ || now.lastModified() != changedAt_;
}

std::optional<CsvFault> CsvTable::index(const Progress& progress) {
    Scan scan(*file_, progress);
    std::optional<QByteArrayView> heading = scan.next();
    // An editor may have put the mark of UTF-8 in front of a file, also of one in Windows-1252.
    if (heading && heading->startsWith(byteOrderMark))
        heading = heading->sliced(QByteArrayView(byteOrderMark).size());
    if (scan.stopped())
        return CsvFault{CsvFault::Stopped};
    if (!heading || !takeHeading(*heading))
        return CsvFault{scan.failed() ? CsvFault::Unreadable : CsvFault::NoHeading};
    // The headings are decoded once the rows have shown the file's code page; the scan reuses its block meanwhile.
    const QByteArray headingLine = heading->toByteArray();
    for (int number = 2;; ++number) {
        const std::optional<QByteArrayView> line = scan.next();
        if (!line)
            break;
        if (line->isEmpty())
            continue;
        if (!takeRow(*line, scan.lineStart()))
            return CsvFault{CsvFault::BadLine, number};
        end_ = scan.lineEnd();
    }
    if (scan.stopped())
        return CsvFault{CsvFault::Stopped};
    if (scan.failed())
        return CsvFault{CsvFault::Unreadable};
    headings_ = split(headingLine).value_or(QStringList());
    return std::nullopt;
}

bool CsvTable::takeHeading(QByteArrayView line) {
    if (!line.startsWith("Date,Time,") && !line.startsWith("Date;Time;"))
        return false;
    separator_ = line.startsWith("Date,") ? ',' : ';';
    utf8_ = line.isValidUtf8();
    // Separators and quotes are the same bytes in both code pages, so the count holds for either.
    fieldCount_ = split(line).value_or(QStringList()).size();
    return fieldCount_ > 0;
}

bool CsvTable::takeRow(QByteArrayView line, qint64 start) {
    const std::optional<double> time = timeIn(line, separator_);
    // Counting is many times faster than splitting, which only a line with quotes needs.
    const qsizetype fieldCount =
        line.contains('"') ? split(line).value_or(QStringList()).size() : std::ranges::count(line, separator_) + 1;
    if (!time || fieldCount != fieldCount_)
        return false;
    utf8_ = utf8_ && line.isValidUtf8();
    rows_.push_back({start, *time, qHash(line)});
    return true;
}

/// Reads the line again, up to where the next begins. Nothing when the file ends before that, or when the last line
/// goes on behind where it ended: it was cut then, or is now.
std::optional<QByteArray> CsvTable::lineAt(int row) const {
    const qint64 start = rows_[row].start;
    const bool last = row + 1 == rowCount();
    const qint64 end = last ? end_ : rows_[row + 1].start;
    if (!file_->seek(start))
        return std::nullopt;
    QByteArray line = file_->read(end - start + (last ? 1 : 0));
    if (line.size() < end - start)
        return std::nullopt;
    if (last && line.size() > end - start && line.back() != '\n' && line.back() != '\r')
        return std::nullopt;
    if (const qsizetype lineFeed = line.indexOf('\n'); lineFeed >= 0)
        line.truncate(lineFeed);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

QString CsvTable::decoded(QByteArrayView line) const {
    return utf8_ ? QString::fromUtf8(line) : fromAnsi(line);
}

std::optional<QStringList> CsvTable::split(QByteArrayView line) const {
    return splitCsvLine(decoded(line), QLatin1Char(separator_));
}

std::optional<double> measurementIn(QString field) {
    bool isNumber = false;
    const double value = field.replace(u',', u'.').toDouble(&isNumber);
    return isNumber && std::abs(value) <= HighestMeasuredValue ? std::optional(value) : std::nullopt;
}

} // namespace keldra
