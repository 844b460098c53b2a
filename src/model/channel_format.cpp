/*
 * Picks a channel's unit and decimals from the sensor library or from the station's own slot.
 */
#include "model/channel_format.h"

#include "model/stores.h"

namespace keldra {

ChannelFormat slotFormat(const Station_Record& station, int slot) {
    return {trimBlanks(station.Kanal_Unit[slot].text()), station.Kanal_Decimals[slot]};
}

std::optional<ChannelFormat> channelFormat(const Station_Record& station, int slot) {
    constexpr int wiredChannelCount = 17;
    // Slots count from 0, so 0 to 16 ask the library and 17 onwards don't.
    if (slot >= wiredChannelCount)
        return slotFormat(station, slot);
    const auto sensor = Read_Record_Sensor(station.Kanal_Sensor[slot].text());
    if (!sensor)
        return std::nullopt;
    return ChannelFormat{trimBlanks(sensor->Sensor_Unit.text()), sensor->Sensor_Decimals};
}

} // namespace keldra
