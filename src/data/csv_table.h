#pragma once

#include <QDateTime>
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

/// A measured-data file in any of its formats. Reading checks the lines and keeps where each begins, its time and a
/// hash of its bytes; a line is read from the file again, decoded and split only when it is asked for, so that a file
/// of gigabytes takes some twenty-four bytes of memory a line.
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
    /// One for each heading; empty ones where the line is no longer the one that was read, in its length or its bytes.
    QStringList fields(int row) const;
    /// Whether the file on the disk is no longer the one that was read: another size, another time of its last change,
    /// or a line that `fields` found changed.
    bool hasChanged() const;

private:
    struct Row {
        qint64 start;
        double time;
        std::size_t hash; ///< of the line without its end
    };
    class Scan;

    std::optional<CsvFault> index(const Progress& progress);
    bool takeHeading(QByteArrayView line);
    bool takeRow(QByteArrayView line, qint64 start);
    std::optional<QByteArray> lineAt(int row) const;
    QString decoded(QByteArrayView line) const;
    std::optional<QStringList> split(QByteArrayView line) const;

    std::unique_ptr<QFile> file_;
    /// The path that was read: a file opened by its handle has no name of its own.
    QString path_;
    char separator_ = ',';
    /// Files of earlier versions are in Windows-1252, which is hardly ever valid UTF-8 too.
    bool utf8_ = true;
    QStringList headings_;
    qsizetype fieldCount_ = 0;
    /// In pieces, so that growing it never needs twice its memory.
    std::deque<Row> rows_;
    /// Where the last line ends.
    qint64 end_ = 0;
    /// The file's size and the time of its last change, as they were before it was read.
    qint64 size_ = 0;
    QDateTime changedAt_;
    mutable bool lineChanged_ = false;
};

/// The measurement in a field, with a decimal point or comma; nothing for a status.
std::optional<double> measurementIn(QString field);

} // namespace keldra
