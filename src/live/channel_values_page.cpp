/*
 * Lays out 60 channel rows in three columns and fills them. The constructor makes the labels once
 * and keeps pointers to the name, value and unit cells in `rows_`, indexed by slot; later calls
 * only change text and colours through them. `showChannels` prepares the rows of a station, and
 * `showValues` then fills their value cells.
 */
#include "live/channel_values_page.h"

#include "live/value_painter.h"
#include "model/channel_texts.h"
#include "shell/windows/channel_colors.h"

namespace keldra {
namespace {

constexpr int rowsPerColumn = 20;
constexpr int cellHeight = 20;

// From the left edge of a column. The value cell is wide enough for the longest status word.
constexpr int nameX = 46;
constexpr int valueX = 170;
constexpr int unitX = 250;

int columnX(int column) {
    return 7 + 305 * column;
}

} // namespace

TMMOMENTAN::TMMOMENTAN(Form& host) : Page(host, "TMMOMENTAN") {
    setHelpContext(4000);
    // The division drops a remainder, so a channel count that is no multiple of 20 would leave the
    // last column without headers.
    for (int column = 0; column < channelCount / rowsPerColumn; ++column)
        addHeaders(column);
    for (int slot = 0; slot < channelCount; ++slot)
        rows_[slot] = addRow(slot);
}

void TMMOMENTAN::addHeaders(int column) {
    const int x = columnX(column);
    label("Label4", "Sensor:").named(indexed("LABEL4", column)).at(x + nameX, 4, 120, cellHeight);
    label("Label5", "Messwert:").named(indexed("LABEL5", column)).at(x + valueX, 4, 120, cellHeight);
}

// Slots count from 0 and fill a column downwards, while labels and colours go by channel number
// from 1: slot 25 is channel 26, in column 1 and row 5, at x 312 and y 150.
TMMOMENTAN::Row TMMOMENTAN::addRow(int slot) {
    const int x = columnX(slot / rowsPerColumn);
    const int y = 30 + 24 * (slot % rowsPerColumn);
    fixedLabel(indexed("KANAL", slot), channelLabel(slot + 1))
        .at(x, y, 42, cellHeight)
        .bordered()
        .centered()
        .color({0, 0, 0})
        .background(channelColor(slot + 1));
    return {&display(indexed("SENSOR", slot)).at(x + nameX, y, 120, cellHeight),
            &display(indexed("WERT", slot)).at(x + valueX, y, 76, cellHeight),
            &display(indexed("EINHEIT", slot)).at(x + unitX, y, 46, cellHeight)};
}

void TMMOMENTAN::showChannels(const ChannelList& channels) {
    for (const LiveChannel& channel : channels) {
        const Row& row = rows_[channel.slot];
        colorCell(*row.name, captionColors);
        // Only the colour: the value's text stays until `showValues` brings another.
        colorCell(*row.value, numberColors);
        colorCell(*row.unit, captionColors);
        row.name->setText(channel.name);
        row.unit->setText(channel.unit.value_or(QString())); // the unit of a scaled value is not that of its signal
    }
}

void TMMOMENTAN::showValues(const std::vector<ValueCell>& cells) {
    for (const ValueCell& cell : cells)
        paintValue(*rows_[cell.index].value, cell.value);
}

void TMMOMENTAN::clear() {
    for (const Row& row : rows_) {
        for (Label* cell : {row.name, row.value, row.unit})
            emptyCell(*cell);
    }
}

} // namespace keldra
