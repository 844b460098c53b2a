#pragma once

#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

namespace keldra {

struct CsvFault {
    enum Kind { Unreadable, NoHeading, BadLine };

    Kind kind = Unreadable;
    int line = 0; ///< counted from 1
};

/// A measured-data file in any of its formats. Reading checks and indexes the lines; their fields are split on demand.
class CsvTable {
public:
    /// The date and the time come before it.
    static constexpr int firstValueColumn = 2;

    static std::variant<CsvTable, CsvFault> read(const QString& path);

    const QStringList& headings() const { return headings_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    /// A date value.
    double time(int row) const { return rows_[row].time; }
    /// One for each heading.
    QStringList fields(int row) const;

private:
    struct Row {
        qsizetype start;
        qsizetype length;
        double time;
    };

    std::optional<CsvFault> index();
    bool takeHeading(QByteArrayView line);
    bool takeRow(QByteArrayView line);
    std::optional<QStringList> split(QByteArrayView line) const;

    QByteArray content_;
    char separator_ = ',';
    QStringList headings_;
    std::vector<Row> rows_;
};

/// The measurement in a field, with a decimal point or comma; nothing for a status.
std::optional<double> measurementIn(QString field);

} // namespace keldra
