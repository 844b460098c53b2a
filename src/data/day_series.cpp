/*
 * Turns the rows of a CsvTable into what the chart of a day needs: values by minute, runs to join
 * by lines, and axes. RowsByTime comes first, as it supplies the order of time and the interval;
 * `daysIn` and `daySeries` rely on it and need the one built from the same table. `axesFor` fits
 * the axes to all chosen series together, because those with the same unit share a range.
 */
#include "data/day_series.h"

#include "data/average_layout.h"
#include "link/value_texts.h"
#include "model/value_tables.h"

#include <cmath>
#include <numeric>
#include <ranges>
#include <set>

namespace keldra {
namespace {

constexpr int fewestSteps = 4;
constexpr int mostSteps = 8;
/// `WertFormat` shows no finer one.
constexpr double finestStep = 1e-6;
/// Of a step: 0.3 / 0.1 is 2.999...
constexpr double roundingSlack = 1e-9;

int minutesBetween(double earlier, double later) {
    return roundToInt32((later - earlier) * minutesPerDay);
}

// The smallest gap between neighbours counts, so missing rows do not widen it: 10:00, 10:10 and
// 10:40 give at most 10. Rows of the same minute are passed over.
int intervalOf(const CsvTable& table, const RowsByTime& rows) {
    int interval = C_Mittelwertzeit.back();
    for (int position = 1; position < table.rowCount(); ++position) {
        const double earlier = table.time(rows.at(position - 1));
        if (const int minutes = minutesBetween(earlier, table.time(rows.at(position))); minutes > 0)
            interval = std::min(interval, minutes);
    }
    return interval;
}

struct Range {
    double low = 0;
    double high = 1;
};

bool shareAxis(const DaySeries& one, const DaySeries& other) {
    const QString unit = unitOfHeading(one.heading);
    // A series without a unit shares only with itself, which is told by its address: `rangeFor`
    // must get an element of `all`, not a copy.
    return &one == &other || (!unit.isEmpty() && unit == unitOfHeading(other.heading));
}

/// Never empty: a constant gets room around it.
Range rangeFor(const DaySeries& series, const std::vector<DaySeries>& all) {
    std::vector<double> values;
    for (const DaySeries& other : all) {
        for (const std::optional<double>& value : other.values) {
            if (value && shareAxis(series, other))
                values.push_back(*value);
        }
    }
    if (values.empty())
        return {};
    const auto [low, high] = std::ranges::minmax(values);
    // A constant 5 gets 4 to 6, a constant 0 gets 0 to 1.
    return low < high ? Range{low, high} : Range{low == 0 ? 0 : low - 1, high + 1};
}

/// The finest axis that covers the range in so many steps of 1, 2 or 5 times a power of ten.
Axis axisFor(Range range, int steps) {
    // Rounding the low end down can cost room, so steps are tried until the high end fits. For 3.2
    // to 17.9 in 5 steps the least step is 2.94: step 1 reaches 8, step 2 reaches 12, and step 5
    // covers 0 to 25.
    const double leastStep = std::max((range.high - range.low) / steps, finestStep);
    for (double power = std::pow(10.0, std::floor(std::log10(leastStep) + roundingSlack));; power *= 10) {
        for (const double step : {power, 2 * power, 5 * power}) {
            const Axis axis{std::floor(range.low / step + roundingSlack) * step, step, steps};
            if (axis.share(range.high) <= 1 + roundingSlack)
                return axis;
        }
    }
}

} // namespace

std::vector<std::vector<int>> DaySeries::runs() const {
    std::vector<std::vector<int>> result;
    for (int minute = 0; minute <= minutesPerDay; ++minute) {
        if (!values[minute])
            continue;
        // With an interval of 10, the minutes 600, 610 and 630 make two runs, as 20 minutes is a
        // gap.
        if (result.empty() || minute - result.back().back() > intervalMinutes)
            result.emplace_back();
        result.back().push_back(minute);
    }
    return result;
}

RowsByTime::RowsByTime(const CsvTable& table) {
    // A table already in order leaves `order_` empty. The sort is stable, so rows of equal time
    // stay in file order.
    for (int row = 1; row < table.rowCount(); ++row) {
        if (table.time(row) < table.time(row - 1)) {
            order_.resize(table.rowCount());
            std::iota(order_.begin(), order_.end(), 0);
            std::ranges::stable_sort(order_, {}, [&table](int row) { return table.time(row); });
            break;
        }
    }
    // Only now, as the interval is measured between neighbours in time.
    intervalMinutes_ = intervalOf(table, *this);
}

std::vector<int> RowsByTime::between(const CsvTable& table, double from, double to) const {
    const auto timeOf = [&](int position) { return table.time(at(position)); };
    // Both searches halve the rows, which needs them in order of time. `from` is included, `to` is
    // not.
    const int first = *std::ranges::partition_point(std::views::iota(0, table.rowCount()),
                                                    [&](int position) { return timeOf(position) < from; });
    const int end = *std::ranges::partition_point(std::views::iota(first, table.rowCount()),
                                                  [&](int position) { return timeOf(position) < to; });
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(end - first));
    for (int position = first; position < end; ++position)
        rows.push_back(at(position));
    return rows;
}

std::vector<int> daysIn(const CsvTable& table, const RowsByTime& rows) {
    std::set<int> days;
    for (int position = 0; position < table.rowCount(); ++position) {
        const double time = table.time(rows.at(position));
        const int day = static_cast<int>(time);
        // A row at exactly midnight ends the day before, and opens a day of its own only if that
        // day has no rows. This needs ascending times.
        if (time > day || !days.contains(day - 1))
            days.insert(day);
    }
    return {days.begin(), days.end()};
}

DaySeries daySeries(const CsvTable& table, const RowsByTime& rows, int column, int day) {
    DaySeries series{.heading = table.headings()[column], .intervalMinutes = rows.intervalMinutes()};
    // A minute more on either side, as a time goes to its nearest minute.
    constexpr double oneMinute = 1.0 / minutesPerDay;
    for (const int row : rows.between(table, day - oneMinute, day + 1 + oneMinute)) {
        // Of two rows for one minute the later one stands, even if its status, or a line changed
        // on the disk, leaves the minute empty. Minutes -1 and 1441 are dropped here.
        if (const int minute = minutesBetween(day, table.time(row)); isIndexOf(series.values, minute))
            series.values[minute] = measurementIn(table.fields(row)[column]);
    }
    return series;
}

QString Axis::label(int index) const {
    // Step 0.5 gives 1 decimal, 0.02 gives 2, and 20 gives none.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + roundingSlack)));
    return WertFormat(tick(index), decimals).text;
}

std::vector<Axis> axesFor(const std::vector<DaySeries>& series) {
    std::vector<Axis> best;
    double bestFilling = -1;
    for (int steps = mostSteps; steps >= fewestSteps; --steps) {
        std::vector<Axis> axes;
        double filling = 0;
        for (const DaySeries& one : series) {
            const Range range = rangeFor(one, series);
            axes.push_back(axisFor(range, steps));
            filling += axes.back().share(range.high) - axes.back().share(range.low);
        }
        // The number of steps whose axes the ranges fill best wins. On a tie the larger number
        // stays, as it was tried first.
        if (filling > bestFilling + roundingSlack) {
            best = axes;
            bestFilling = filling;
        }
    }
    return best;
}

} // namespace keldra
