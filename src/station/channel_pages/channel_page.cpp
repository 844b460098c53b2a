/*
 * Builds one of two overview pages of measuring channels and keeps its rows in step with the
 * current station. The constructor declares the controls, and later methods reach each row through
 * `rows_`. Showing a record fills the rows; a click on a sensor opens the details window for
 * `Current_Channel` and then redraws that row from the station buffer; a double click on a channel
 * label erases the channel after a question. Slots count from 0, channel numbers from 1.
 */
#include "station/channel_pages/channel_page.h"

#include "model/channel_texts.h"
#include "model/keepers.h"
#include "model/sensor_library.h"
#include "shell/messages.h"
#include "shell/windows/channel_colors.h"
#include "station/channel_pages/wind_page.h"

namespace keldra {
namespace {

constexpr int rowsPerColumn = 20;
constexpr int firstPageRows = 2 * rowsPerColumn;
// Channel numbers, counted from 1, so a slot needs 1 added before it is compared. They all lie
// below 41, so marking changes nothing on the second page.
constexpr std::array windVaneChannels{2, 3, 4, 8, 9, 10};

constexpr Rgb black{0, 0, 0};
constexpr Rgb sensorColor{253, 254, 226};
constexpr Rgb openSensorColor{152, 251, 152};
constexpr Rgb windVaneColor{0, 128, 0};

int columnX(int column) {
    return 4 + 485 * column;
}

/// What a label reads until a station is shown.
QString initialCaption(int channel) {
    switch (channel) {
    case 1: return "S01/D01";
    case 2: return "S02/D02";
    case 12: return "S12-1A12";
    default: return channelLabel(channel);
    }
}

} // namespace

// The page name is chosen from `channels`, because `isFirstPage_` is not yet initialised when the
// base is constructed. It must be set before the declare methods run, as `rowCount()` depends on
// it.
TMMESSEN::TMMESSEN(Form& host, Channels channels, TMWIND& windPage, ShowDetails showDetails)
    : RecordPage(host, channels == Channels::From1To40 ? "TMMESSEN0140" : "TMMESSEN4160"),
      isFirstPage_(channels == Channels::From1To40), windPage_(windPage), showDetails_(std::move(showDetails)) {
    setHelpContext(isFirstPage_ ? 1102 : 1103);
    for (int index = 0; index < rowCount(); ++index)
        declareRow(index);
    for (int column = 0; column < rowCount() / rowsPerColumn; ++column)
        declareHeaders(column);
    declareLegend();

    onShow([this](const Station_Record& station) {
        for (const Row& row : rows_)
            row.show(station);
    });
}

int TMMESSEN::rowCount() const {
    return isFirstPage_ ? firstPageRows : channelCount - firstPageRows;
}

void TMMESSEN::declareHeaders(int column) {
    const auto header = [&](const QString& key, const char* german, int x, int width) {
        label(key, german).named(isFirstPage_ ? indexed(key, column) : key).at(columnX(column) + x, 6, width, 20);
    };
    if (isFirstPage_)
        header("Label3", "Kanal", 0, 58);
    else
        header("Label19", "Kannal", 0, 58);
    header("Label2", "Sensor", 66, 233);
    header("Label17", "Bezeichnung (LCD)", 342, 118);
}

// On the first page, index 23 lands in column 1, fourth from the top: x = 4 + 485 = 489 and y = 29
// + 25 * 3 = 104. On the second page, index 0 is slot 40, which is channel 41.
void TMMESSEN::declareRow(int index) {
    const int slot = isFirstPage_ ? index : firstPageRows + index;
    const int x = columnX(index / rowsPerColumn);
    const int y = 29 + 25 * (index % rowsPerColumn);
    // Sensor and arrow take numbers in pairs from 1000 on; the pairs of channel label and LCD name
    // follow after the last row's. With 40 rows, index 3 gets 1006, 1007, 1086 and 1087.
    const int sensorId = 1000 + 2 * index;
    const int channelId = sensorId + 2 * rowCount();
    // Captures the index, not a reference to the row: `rows_` is still growing and may move its
    // elements.
    const Handler open = [this, index] { openDetails(rows_[index]); };

    auto& channel =
        fixedLabel(indexed("lblKanal", index), initialCaption(slot + 1)).id(channelId).bordered().centered();
    channel.background(channelColor(slot + 1)).at(x, y, 58, 20).onDoubleClicked([this, index] { erase(rows_[index]); });
    auto& sensor = display(indexed("lblSensor", index)).id(sensorId).background(sensorColor);
    sensor.at(x + 64, y, 250, 20).onClicked(open);
    auto& arrow = iconButton(indexed("cmdSensor", index), "drop_down", 16).id(sensorId + 1);
    arrow.at(x + 316, y, 20, 20).tooltip("TT_Choose_Sensor", "Sensor auswählen").onClicked(open);
    arrow.setAccessibleName(channelLabel(slot + 1));
    auto& lcdName = display(indexed("lblLCD", index)).id(channelId + 1).at(x + 340, y, 120, 20);
    rows_.push_back({slot, channel, sensor, arrow, lcdName});
}

void TMMESSEN::declareLegend() {
    constexpr int y = 555;
    label("Label18", "Legende:").centered().background(sensorColor).at(4, y, 58, 20);
    int x = 68;
    const auto entry = [&](const char* key, const char* german, Rgb color) {
        // `std::exchange` places the entry at the old x and moves x on, which gives 68, 213, 358
        // and 503.
        label(key, german).bordered().centered().background(color).at(std::exchange(x, x + 145), y, 128, 20);
    };
    entry("Label11", "Analog", analogChannelColor);
    entry("Label14", "Digital", digitalChannelColor);
    entry("Label15", "Zustand", statusChannelColor);
    entry("Label16", "Seriell / Virtuell", serialChannelColor);
}

// This also replaces the texts from `initialCaption` and any background set by
// `markWindVaneChannels`, so marking has to come after this call.
void TMMESSEN::SetKanal_Liste() {
    for (const Row& row : rows_) {
        row.clear();
        row.channel.setText(channelLabel(row.slot + 1));
        row.channel.color(black).background(channelColor(row.slot + 1));
    }
}

void TMMESSEN::markWindVaneChannels(bool marked) {
    for (const Row& row : rows_) {
        if (indexOf(windVaneChannels, row.slot + 1) >= 0)
            row.channel.color(black).background(marked ? windVaneColor : analogChannelColor);
    }
}

void TMMESSEN::openDetails(const Row& row) {
    Current_Channel = row.slot;
    row.paint(openSensorColor);
    showDetails_(this);
    row.paint(sensorColor);
    // However the window was closed, the current station is what counts now.
    row.show(Record_Buffer_Station.fetch());
    // The details window may have changed a sensor, and the wind page's channel lists show the
    // sensor names too.
    windPage_.Wind_Gleitende_Mittelwerte();
}

/// The other pages' lists keep the sensor's name, which is how the configuration check notices that it is gone.
void TMMESSEN::erase(const Row& row) {
    if (Msg_Ask_Erase_Channel(this, row.channel.text()) != Answer::Yes)
        return;
    Current_Channel = row.slot;
    row.clear();
    Record_Buffer_Station.change([&](Station_Record& station) { Clear_Prog_Channel(station, row.slot); });
}

void TMMESSEN::Row::show(const Station_Record& station) const {
    const QString name = station.Kanal_Sensor[slot].text();
    // A sensor name that the library does not know is shown like an empty slot; the station record
    // keeps it.
    if (!isSlotInUse(station, slot) || !SensorExists(name))
        return clear();
    sensor.setText(name);
    lcdName.setText(trimBlanks(station.Kanal_Short_Name[slot].text()));
}

void TMMESSEN::Row::clear() const {
    sensor.setText(noEntryName);
    lcdName.setText({});
}

void TMMESSEN::Row::paint(Rgb background) const {
    sensor.color(black).background(background);
    arrow.color(black).background(background);
}

} // namespace keldra
