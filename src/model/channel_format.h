#pragma once

#include "model/station_record.h"

namespace keldra {

/// How a channel's values are shown.
struct ChannelFormat {
    QString unit;
    int decimals = 0;
};

/// What the slot 0 to 59 itself holds.
ChannelFormat slotFormat(const Station_Record& station, int slot);
/// The logger's own inputs follow their sensor in the library, and have no format once that is gone. The other channels
/// follow their slot.
std::optional<ChannelFormat> channelFormat(const Station_Record& station, int slot);

} // namespace keldra
