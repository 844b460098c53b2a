/*
 * Keeps a grid whose rows each choose a channel by its text, and translates between those texts
 * and slots. offerChannels() has to run first, since choose() and chosenRows() both rely on the
 * entries and sensor states it remembers.
 */
#include "station/interface_pages/channel_grid.h"

#include "model/channel_texts.h"
#include "station/interface_pages/channel_tables.h"

namespace keldra {
namespace {

constexpr int channelColumn = 0;

std::vector<Grid::Column> titledColumns(const QString& titles, int channelWidth, std::vector<Grid::Column> columns) {
    columns.insert(columns.begin(), {.kind = Grid::Column::Chosen, .width = channelWidth, .choices = {noEntryName}});
    // The channel column is already in place, so it takes the first title; a column beyond the
    // last title gets an empty one.
    for (int index = 0; Grid::Column & column : columns)
        column.title = titles.split(u',').value(index++);
    return columns;
}

} // namespace

ChannelGrid::ChannelGrid(Form& page, const QString& name, const QString& germanTitles, int channelWidth,
                         std::vector<Grid::Column> valueColumns)
    : cells(page.grid(name, titledColumns(page.text("HelpText", germanTitles), channelWidth, std::move(valueColumns)))),
      btnPutzen(page.iconButton("btnPutzen", "clear").tooltip("TT_Erase_Grid", "Tabelle löschen")) {
    btnPutzen.onClicked([this] { erase(); });
    erase();
}

void ChannelGrid::offerChannels(const Station_Record& station) {
    erase();
    entries_ = channelEntries(station, SensorName::Trimmed);
    cells.setChoices(channelColumn, entries_);
    for (int slot = 0; slot < channelCount; ++slot)
        hadSensor_[slot] = hasSensor(station, slot);
}

void ChannelGrid::choose(int row, int slot) {
    // Entry 0 is "---", so slot 0 is entry 1; slot -1 therefore chooses "---".
    cells.setText(row, channelColumn, entries_.value(slot + 1));
}

std::vector<ChannelGrid::ChosenRow> ChannelGrid::chosenRows(const Station_Record& station) const {
    std::vector<ChosenRow> rows;
    for (int row = 0; row < channelCount; ++row) {
        const int slot = indexOf(entries_, cells.text(row, channelColumn)) - 1;
        // "---" gives slot -1 and is dropped. A channel without a sensor is kept only if it had
        // none when it was offered.
        if (slot >= 0 && (hasSensor(station, slot) || !hadSensor_[slot]))
            rows.push_back({row, slot});
    }
    return rows;
}

void ChannelGrid::erase() {
    cells.resetRows(channelCount);
    for (int row = 0; row < channelCount; ++row)
        cells.setText(row, channelColumn, noEntryName);
}

} // namespace keldra
