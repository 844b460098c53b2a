#pragma once

#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QFile;

namespace keldra {

struct CsvFault {
    enum Kind { Unreadable, NoHeading, BadLine, Stopped };

    Kind kind = Unreadable;
    int line = 0; ///< counted from 1
};

/// A measured-data file in any of its formats. Reading checks the lines and keeps where each begins and its time; a
/// line is read from the file again, decoded and split only when it is asked for, so that a file of gigabytes takes
/// some sixteen bytes of memory a line.
class CsvTable {
public:
    CsvTable();
    ~CsvTable();
    CsvTable(CsvTable&&) noexcept;
    CsvTable& operator=(CsvTable&&) noexcept;

    /// The date and the time come before it.
    static constexpr int firstValueColumn = 2;

    /// Told the share of the file read so far, between blocks of some megabytes; answers whether to go on.
    using Progress = std::function<bool(double share)>;

    static std::variant<CsvTable, CsvFault> read(const QString& path, const Progress& progress = {});

    const QStringList& headings() const { return headings_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    /// A date value.
    double time(int row) const { return rows_[row].time; }
    /// One for each heading; empty ones where the file has changed since it was read.
    QStringList fields(int row) const;

private:
    struct Row {
        qint64 start;
        double time;
    };
    class Scan;

    std::optional<CsvFault> index(const Progress& progress);
    bool takeHeading(QByteArrayView line);
    bool takeRow(QByteArrayView line, qint64 start);
    QByteArray lineAt(int row) const;
    QString decoded(QByteArrayView line) const;
    std::optional<QStringList> split(QByteArrayView line) const;

    std::unique_ptr<QFile> file_;
    char separator_ = ',';
    /// Files of earlier versions are in Windows-1252, which is hardly ever valid UTF-8 too.
    bool utf8_ = true;
    QStringList headings_;
    qsizetype fieldCount_ = 0;
    /// In pieces, so that growing it never needs twice its memory.
    std::deque<Row> rows_;
    /// Where the last line ends.
    qint64 end_ = 0;
};

/// The measurement in a field, with a decimal point or comma; nothing for a status.
std::optional<double> measurementIn(QString field);

} // namespace keldra
