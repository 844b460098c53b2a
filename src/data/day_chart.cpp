/*
 * Paints the curves of a day over a common time axis, with a value axis for each series.
 * `showSeries` stores the series and derives the axes in the same step, so that `series_` and
 * `axes_` match index for index, then asks for a repaint. `paintEvent` first measures the room
 * that the axis labels need and fixes the plot rectangle from it; grid, labels and curves are all
 * placed relative to that rectangle.
 */
#include "data/day_chart.h"

#include "data/data_texts.h"
#include "model/vocabulary.h"
#include "platform/forms/look.h"
#include "platform/text.h"

#include <QPainter>

namespace keldra {
namespace {

constexpr std::array<Rgb, 2> seriesColors{{{31, 78, 121}, {204, 102, 0}}};
constexpr Rgb gridColor{226, 231, 236};
constexpr Rgb frameColor{160, 170, 181};
constexpr Rgb captionColor{70, 80, 92};

constexpr int margin = 14;
constexpr int labelGap = 7;
constexpr int lineHeight = 18;
constexpr int hoursPerTick = 2;

// Minute 0 lies on the left edge and `minutesPerDay` on the right one, so both midnights of a day
// have a place.
double xOf(const QRectF& plot, int minute) {
    return plot.left() + plot.width() * minute / minutesPerDay;
}

// Pixels count downwards: share 0 is the bottom edge, share 1 the top.
double yOf(const QRectF& plot, const Axis& axis, double value) {
    return plot.bottom() - plot.height() * axis.share(value);
}

/// The alignment says which edge or middle of the text lies on the point.
void drawLabel(QPainter& painter, QPointF point, Qt::Alignment alignment, const QString& text) {
    // The rectangle has no size, so the alignment alone places the text around the point, and the
    // text must be allowed to run over it.
    painter.drawText(QRectF(point, QSizeF(0, 0)), int(alignment) | Qt::TextDontClip, text);
}

void drawGrid(QPainter& painter, const QRectF& plot, const Axis& axis) {
    painter.setPen(toQColor(gridColor));
    // The first and the last tick get no line, as the frame lies there.
    for (int tick = 1; tick < axis.steps; ++tick) {
        const double y = yOf(plot, axis, axis.tick(tick));
        painter.drawLine(QLineF(plot.left(), y, plot.right(), y));
    }
    for (int hour = hoursPerTick; hour < 24; hour += hoursPerTick)
        painter.drawLine(QLineF(xOf(plot, hour * 60), plot.top(), xOf(plot, hour * 60), plot.bottom()));
    painter.setPen(toQColor(frameColor));
    painter.drawRect(plot);
}

void drawTimeAxis(QPainter& painter, const QRectF& plot) {
    painter.setPen(toQColor(captionColor));
    const double top = plot.bottom() + labelGap;
    for (int hour = 0; hour <= 24; hour += hoursPerTick)
        drawLabel(painter, {xOf(plot, hour * 60), top}, Qt::AlignHCenter, formatDigits(hour, 2) + ":00");
    drawLabel(painter, {plot.center().x(), top + lineHeight}, Qt::AlignHCenter, dataText("TimeOfDay", "Uhrzeit"));
}

void drawValueAxis(QPainter& painter, const QRectF& plot, const Axis& axis, const QString& heading, bool left) {
    const double x = left ? plot.left() - labelGap : plot.right() + labelGap;
    for (int tick = 0; tick <= axis.steps; ++tick) {
        drawLabel(painter, {x, yOf(plot, axis, axis.tick(tick))},
                  Qt::AlignVCenter | (left ? Qt::AlignRight : Qt::AlignLeft), axis.label(tick));
    }
    // The bold font is for the heading alone: the labels of the next axis must keep the font in
    // which `roomForAxis` measured them.
    painter.save();
    painter.setFont(interfaceFont(9, Weight::Bold));
    drawLabel(painter, {left ? plot.left() : plot.right(), plot.top() - labelGap},
              Qt::AlignBottom | (left ? Qt::AlignLeft : Qt::AlignRight), heading);
    painter.restore();
}

void drawCurve(QPainter& painter, const QRectF& plot, const Axis& axis, const DaySeries& series) {
    constexpr double dotRadius = 1.2;
    for (const std::vector<int>& run : series.runs()) {
        QPolygonF points;
        for (const int minute : run)
            points << QPointF(xOf(plot, minute), yOf(plot, axis, *series.values[minute]));
        // A measurement with gaps on both sides is a run of its own, and a polyline of one point
        // would draw nothing.
        if (points.size() == 1)
            painter.drawEllipse(points.front(), dotRadius, dotRadius);
        else
            painter.drawPolyline(points);
    }
}

} // namespace

DayChart::DayChart() {
    setMinimumSize(640, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DayChart::showSeries(std::vector<DaySeries> series) {
    series_ = std::move(series);
    axes_ = axesFor(series_);
    update();
}

int DayChart::roomForAxis(std::size_t index) const {
    int widest = margin;
    // Without a series at this index the loop does not run, which leaves 14 + 14 + 7 = 35 pixels.
    for (int tick = 0; index < axes_.size() && tick <= axes_[index].steps; ++tick)
        widest = std::max(widest, fontMetrics().horizontalAdvance(axes_[index].label(tick)));
    return margin + widest + labelGap;
}

void DayChart::paintEvent(QPaintEvent*) {
    constexpr double curveWidth = 1.6;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(toQColor(frameColor));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    // The headings get 14 + 18 + 7 = 39 pixels above the plot; the hours and their caption get 14
    // + 2 * 18 = 50 below it.
    const QRectF plot =
        rect().adjusted(roomForAxis(0), margin + lineHeight + labelGap, -roomForAxis(1), -margin - 2 * lineHeight);
    // The grid of the first axis fits the second too, since `axesFor` gives both the same number
    // of steps.
    drawGrid(painter, plot, axes_.empty() ? Axis() : axes_.front());
    drawTimeAxis(painter, plot);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t index = 0; index < series_.size(); ++index) {
        // The axis labels and the heading take this pen's colour as well. There are two colours,
        // and `at` throws for a third series.
        painter.setPen(QPen(toQColor(seriesColors.at(index)), curveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The marker ties each heading to its curve, also where the colours are hard to tell apart.
        const QString heading = QChar(C_Grafik_Symbol.at(index)) + QStringLiteral(" ") + series_[index].heading;
        drawValueAxis(painter, plot, axes_[index], heading, index == 0);
        drawCurve(painter, plot, axes_[index], series_[index]);
    }
}

} // namespace keldra
