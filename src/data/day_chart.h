#pragma once

#include "data/day_series.h"

#include <QWidget>

namespace keldra {

/// Draws one or two series over the hours of a day: the first against the left axis, the second against the right.
class DayChart final : public QWidget {
public:
    DayChart();

    void showSeries(std::vector<DaySeries> series);
    const std::vector<DaySeries>& series() const { return series_; }

private:
    void paintEvent(QPaintEvent*) override;
    int roomForAxis(std::size_t index) const;

    std::vector<DaySeries> series_;
    std::vector<Axis> axes_;
};

} // namespace keldra
