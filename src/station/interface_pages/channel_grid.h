#pragma once

#include "model/station_record.h"
#include "platform/forms/form.h"

#include <bitset>

namespace keldra {

/// A grid with as many rows as there are channels, whose first column chooses one, and the button that erases it.
class ChannelGrid {
public:
    struct ChosenRow {
        int row;
        int slot;
    };

    static constexpr int firstValueColumn = 1;

    /// The titles are separated by commas, and have the key "HelpText".
    ChannelGrid(Form& page, const QString& name, const QString& germanTitles, int channelWidth,
                std::vector<Grid::Column> valueColumns);
    ChannelGrid(const ChannelGrid&) = delete;
    ChannelGrid& operator=(const ChannelGrid&) = delete;

    /// Erases the rows and offers the station's channels.
    void offerChannels(const Station_Record& station);
    void choose(int row, int slot);
    /// The rows that name a channel, except those whose channel has lost its sensor since it was offered.
    std::vector<ChosenRow> chosenRows(const Station_Record& station) const;

    Grid& cells;
    Button& btnPutzen;

private:
    void erase();

    QStringList entries_; // "---", then the channels
    std::bitset<channelCount> hadSensor_;
};

} // namespace keldra
