/*
 * Joins the two pages, the time and the activity square into one display that a cycle drives:
 * `beginCycle` first, then one reading after another. Both kinds of reading write to the same time
 * label, so it shows the time of the reading that came last.
 */
#include "live/live_display.h"

#include "live/value_painter.h"

namespace keldra {
namespace {

constexpr Rgb brightGreen{128, 255, 128};
constexpr Rgb darkGreen{0, 128, 0};

} // namespace

LiveDisplay::LiveDisplay(Form& window)
    : channelPage_(window), windPage_(window), tabs_(window.tabs("TAB").at(2, 52, 926, 562)),
      time_(window.fixedLabel("DATUMZEIT").at(104, 620, 160, 20).centered()),
      activity_(window.fixedLabel("BLINK").at(272, 625, 10, 10)) {
    window.label("Label14", "Datum / Zeit :").at(4, 620, 88, 20);
    colorCell(time_, captionColors);
    tabs_.page(channelPage_, "Momentanwerte").page(windPage_, "Winddaten");
    tabs_.onChanged([this](int, int) { tabs_.setFocus(); });
}

ChannelList LiveDisplay::beginCycle(const Station_Record& station, ValueKind kind) {
    // A new cycle for the same station keeps the old values in sight until new ones come. The
    // pages must be cleared before `showChannels`, or the names it writes would be lost.
    if (!shownStation_.holds(station)) {
        shownStation_.store(station);
        channelPage_.clear();
        windPage_.clear();
        time_.setText({});
    }
    // The first `blink` of each cycle is bright.
    brightNext_ = true;
    const ChannelList channels = channelsInUse(station, kind);
    channelPage_.showChannels(channels);
    return channels;
}

void LiveDisplay::showChannelValues(const Reading& reading) {
    channelPage_.showValues(reading.cells);
    time_.setText(reading.time);
}

void LiveDisplay::showWindValues(const Reading& reading) {
    windPage_.showValues(reading.cells);
    time_.setText(reading.time);
}

void LiveDisplay::blink() {
    activity_.setBackground(brightNext_ ? brightGreen : darkGreen);
    brightNext_ = !brightNext_;
}

} // namespace keldra
