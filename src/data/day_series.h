#pragma once

#include "data/csv_table.h"

#include <array>

// What the graph shows of a measured-data file.

namespace keldra {

inline constexpr int minutesPerDay = 1440;

/// One column's values by the minute of a day, from midnight to midnight.
struct DaySeries {
    QString heading;
    /// Empty where the file has no line, or a status.
    std::array<std::optional<double>, minutesPerDay + 1> values;
    int intervalMinutes = 1;

    /// The minutes of the values, in runs that no status and no missing average interrupts.
    std::vector<std::vector<int>> runs() const;
};

/// The rows of a file found by their times, so that a day costs what its rows cost. A file that the program wrote is
/// in time order and is searched as it is; one that is not is searched through its row numbers sorted by time.
class RowsByTime {
public:
    explicit RowsByTime(const CsvTable& table);

    /// The row that comes so many places into the file's time order.
    int at(int position) const { return order_.empty() ? position : order_[position]; }
    /// The rows whose times lie in [from, to), in time order, and in the file's order where times are equal.
    std::vector<int> between(const CsvTable& table, double from, double to) const;
    /// A file does not name its averaging interval, but no two of its lines are closer than that.
    int intervalMinutes() const { return intervalMinutes_; }

private:
    /// Empty while the file is in time order.
    std::vector<int> order_;
    int intervalMinutes_ = 1;
};

/// The days that have averages, as ascending date values. The midnight that ends a day does not begin another.
std::vector<int> daysIn(const CsvTable& table, const RowsByTime& rows);
DaySeries daySeries(const CsvTable& table, const RowsByTime& rows, int column, int day);

/// A value axis with round numbers at its ticks.
struct Axis {
    double minimum = 0;
    double step = 1;
    int steps = 1;

    double tick(int index) const { return minimum + index * step; }
    QString label(int index) const;
    /// 0 at the lowest tick and 1 at the highest.
    double share(double value) const { return (value - minimum) / (steps * step); }
};

/// An axis for each series. All have as many steps, so that one grid serves them; series of one unit get equal ones.
std::vector<Axis> axesFor(const std::vector<DaySeries>& series);

} // namespace keldra
