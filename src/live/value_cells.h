#pragma once

#include "link/answer_records.h"
#include "link/value_texts.h"
#include "model/station_record.h"

#include <vector>

// What the live-values window shows for a station and for its logger's answers.

namespace keldra {

enum class ValueKind { Measured, Raw };

struct LiveChannel {
    int slot = 0;
    QString name;
    /// Raw values have none.
    std::optional<QString> unit;
    int decimals = 0;
};

/// The channels in use, in ascending order, which is the order of the values in an answer.
using ChannelList = std::vector<LiveChannel>;

ChannelList channelsInUse(const Station_Record& station, ValueKind kind);

/// Direction and speed of the first wind pair, then of the second.
inline constexpr int windGroupCount = 2 * windPairCount;
/// Mean, minimum and maximum of two minutes, then of ten.
inline constexpr int windValueCount = 6;

/// The name of each group's channel; none for a group that the station does not use.
using WindNames = std::array<std::optional<QString>, windGroupCount>;

WindNames windNames(const Station_Record& station);

struct ValueCell {
    /// A channel's slot, or `windValueCount` * group + row.
    int index = 0;
    /// None: the answer ended before this value.
    std::optional<ValueText> value;

    bool operator==(const ValueCell&) const = default;
};

/// One answer as it is shown. Cells that it does not list stay as they are.
struct Reading {
    /// Empty if the answer ended before it.
    QString time;
    std::vector<ValueCell> cells;
};

// The records are filled with blanks behind the end of a short answer.
Reading channelReading(const Live_Value_Record& answer, const ChannelList& channels);
/// A datagram has no frame that could tell a short one from a damaged one: the time and every value are shown as the
/// filled record holds them, so a value that the datagram lacks shows as 0.
Reading datagramReading(const Live_Value_Record& answer, const ChannelList& channels);
Reading windReading(const Wind_Data_Record& answer, const WindNames& names, const ChannelList& channels);

} // namespace keldra
