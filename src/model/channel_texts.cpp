/*
 * Builds the texts that name a channel, from the short label to the whole list.
 */
#include "model/channel_texts.h"

namespace keldra {
namespace {

QString entryPrefix(int channel) {
    return channelLabel(channel) + "   ";
}

} // namespace

QString channelLabel(int channel) {
    return u'S' + formatDigits(channel, 2);
}

QString channelEntry(const Station_Record& station, int channel, SensorName form) {
    // Channel numbers start at 1 but slots at 0: channel 5 reads slot 4.
    const auto& name = station.Kanal_Sensor[channel - 1];
    return entryPrefix(channel) +
           (form == SensorName::Padded ? padded(name.text(), name.width) : trimBlanks(name.text()));
}

QStringList channelEntries(const Station_Record& station, SensorName form) {
    QStringList entries{noEntryName};
    // Channel 60 is included, which makes 61 entries with the one in front.
    for (int channel = 1; channel <= channelCount; ++channel)
        entries << channelEntry(station, channel, form);
    return entries;
}

} // namespace keldra
