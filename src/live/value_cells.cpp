/*
 * Turns a station's settings into the channels and wind names in use, and a logger's answer into
 * cells ready to be painted. `channelsInUse` and `windNames` come first, since the answer readers
 * need their results to match values with slots, decimals and groups. Answers that come over a
 * link are checked for values lost in a cut; datagrams are not. No function keeps state.
 */
#include "live/value_cells.h"

#include "model/channel_format.h"
#include "shell/dates.h"

namespace keldra {
namespace {

constexpr int rawDecimals = 4;
constexpr char filler = ' ';

QString shortName(const Station_Record& station, int slot) {
    return trimBlanks(station.Kanal_Short_Name[slot].text());
}

LiveChannel liveChannel(const Station_Record& station, int slot, ValueKind kind) {
    const QString name = shortName(station, slot);
    if (kind == ValueKind::Raw)
        return {slot, name, std::nullopt, rawDecimals};
    // Without a format of its own the channel gets the unit and decimals of a default
    // `ChannelFormat`.
    const ChannelFormat format = channelFormat(station, slot).value_or(ChannelFormat());
    return {slot, name, format.unit, format.decimals};
}

/// A value that is cut off anywhere ends in the filler. A whole one that does is about 1e-150, and no measurement.
bool wasDelivered(const Double& value) {
    // Blanks fill a record from the cut to its end, so the last byte alone tells: a value cut
    // after 5 of its 8 bytes ends in three blanks.
    return bytesOf(value).back() != filler;
}

ValueCell valueCell(int index, const Double& value, int decimals) {
    return {index, wasDelivered(value) ? std::optional(WertFormat(value, decimals)) : std::nullopt};
}

QString timeText(const UInt32& unixSeconds) {
    return UT_FORMAT_DATE(UT_UNIX_TO_WIN(unixSeconds), "DD.MM.YYYY    HH.NN.SS");
}

template <Record Answer>
QString timeText(const Answer& answer) {
    // `Time` must be the record's first field. A genuine time can have a blank as its last byte,
    // so the time counts as missing only if all bytes behind it are blanks too, as after an answer
    // of 3 bytes.
    const QByteArrayView fromLastTimeByte = bytesOf(answer).sliced(sizeof answer.Time - 1);
    if (std::ranges::all_of(fromLastTimeByte, [](char byte) { return byte == filler; }))
        return {};
    return timeText(answer.Time);
}

int decimalsOfSlot(const ChannelList& channels, int slot) {
    const auto channel = std::ranges::find(channels, slot, &LiveChannel::slot);
    // Slots that are not in use, and numbers that are no slot, get 0 decimals.
    return channel == channels.end() ? 0 : channel->decimals;
}

/// A block that names no slot has no values to show, but the cells of those that it lacks are emptied all the same.
void addWindCells(std::vector<ValueCell>& cells, int group, const Wind_Group& block, const ChannelList& channels) {
    const bool namesSlot = block.Channel >= 0 && block.Channel < channelCount;
    // Group 2 starts at 12. The index also moves on past a value that is not listed, so the others
    // keep their rows.
    int index = windValueCount * group;
    for (const Wind_Statistics& period : {block.Two_Minutes, block.Ten_Minutes}) {
        for (const Double& value : {period.Mean, period.Minimum, period.Maximum}) {
            const ValueCell cell = valueCell(index++, value, decimalsOfSlot(channels, block.Channel));
            if (namesSlot || !cell.value)
                cells.push_back(cell);
        }
    }
}

} // namespace

ChannelList channelsInUse(const Station_Record& station, ValueKind kind) {
    ChannelList channels;
    for (int slot = 0; slot < channelCount; ++slot) {
        if (station.Kanal_Active[slot] != 0)
            channels.push_back(liveChannel(station, slot, kind));
    }
    return channels;
}

WindNames windNames(const Station_Record& station) {
    WindNames names;
    auto name = names.begin();
    for (const WindPair& pair : station.Wind_Pairs) {
        for (const int channel : {pair.Direction, pair.Speed}) {
            if (pair.Active != 0 && channel >= 1 && channel <= channelCount)
                *name = shortName(station, channel - 1);
            // Moves on even without a name, so the second pair's speed stays at entry 3 when the
            // first pair is off.
            ++name;
        }
    }
    return names;
}

Reading channelReading(const Live_Value_Record& answer, const ChannelList& channels) {
    Reading reading{timeText(answer), {}};
    auto value = answer.Values.begin();
    // Values come without gaps for unused slots: with slots 0, 4 and 7 in use, the third value
    // belongs to slot 7. The list must therefore be that of the station that answered.
    for (const LiveChannel& channel : channels)
        reading.cells.push_back(valueCell(channel.slot, *value++, channel.decimals));
    return reading;
}

Reading datagramReading(const Live_Value_Record& answer, const ChannelList& channels) {
    Reading reading{timeText(answer.Time), {}};
    auto value = answer.Values.begin();
    for (const LiveChannel& channel : channels)
        reading.cells.push_back({channel.slot, WertFormat(*value++, channel.decimals)});
    return reading;
}

Reading windReading(const Wind_Data_Record& answer, const WindNames& names, const ChannelList& channels) {
    Reading reading{timeText(answer), {}};
    for (int group = 0; group < windGroupCount; ++group) {
        // Group 3 is read from `Pairs[1].Groups[1]`; a group without a name lists no cells.
        if (names[group])
            addWindCells(reading.cells, group, answer.Pairs[group / 2].Groups[group % 2], channels);
    }
    return reading;
}

} // namespace keldra
