/*
 * Works out from a station's record which channels its averages hold, and how each is named and
 * rounded. layoutOf takes the source of the formats as a function, the one point in which stored
 * and rebuilt stations differ. Channels keep the order of their slots, because values are matched
 * to columns by position.
 */
#include "data/average_layout.h"

#include "link/clock_commands.h"
#include "model/channel_format.h"
#include "model/channel_texts.h"
#include "model/value_tables.h"

namespace keldra {
namespace {

// Values are matched to columns in this order, so it must be that of the records: mean, minimum,
// maximum.
constexpr std::array extremeSuffixes{"", " Min", " Max"};
/// The most that `WertFormat` shows: nothing is known of a numbered value.
constexpr int numberedDecimals = 6;

/// A deleted sensor must not cost the file its decimals.
ChannelFormat libraryFormat(const Station_Record& station, int slot) {
    return channelFormat(station, slot).value_or(slotFormat(station, slot));
}

AverageLayout layoutOf(const Station_Record& station, ChannelFormat (*formatOf)(const Station_Record&, int)) {
    AverageLayout layout{.storesExtremes = station.Extreme_Values != 0,
                         .intervalMinutes = entryAt(C_Mittelwertzeit, station.Average_Time).value_or(1),
                         .stationNumber = static_cast<std::uint16_t>(station.Station_Number)};
    for (int slot = 0; slot < channelCount; ++slot) {
        // An unused slot gets no column, so an index into channels is not a slot number; the label
        // in the name still tells the slot.
        if (!isSlotInUse(station, slot))
            continue;
        const QString name = channelLabel(slot + 1) + u' ' + station.Kanal_Short_Name[slot].text();
        const ChannelFormat format = formatOf(station, slot);
        layout.channels.push_back({name.simplified(), format.unit.simplified(), format.decimals});
    }
    return layout;
}

} // namespace

QString ValueColumn::heading() const {
    return unit.isEmpty() ? name : name + " [" + unit + u']';
}

QString unitOfHeading(const QString& heading) {
    // "S03 Temperature [°C]" gives "°C]" after the last bracket, and "°C" once chopped.
    return heading.endsWith(u']') ? heading.section(u'[', -1).chopped(1) : QString();
}

std::size_t AverageLayout::valueCount() const {
    return channels.size() * (storesExtremes ? extremeSuffixes.size() : 1);
}

std::vector<ValueColumn> AverageLayout::columns(std::size_t count) const {
    // The count decides here, not storesExtremes. With 5 channels, 5 gives the plain columns, 15
    // the triples, and 7 the names Value 1 to Value 7.
    if (count == channels.size())
        return channels;
    std::vector<ValueColumn> result;
    if (count == channels.size() * extremeSuffixes.size()) {
        for (const ValueColumn& channel : channels) {
            for (const char* suffix : extremeSuffixes)
                result.push_back({channel.name + suffix, channel.unit, channel.decimals});
        }
    }
    // Adds nothing after the triples, which already reach the count.
    while (result.size() < count)
        result.push_back({.name = "Value " + QString::number(result.size() + 1), .decimals = numberedDecimals});
    return result;
}

double AverageLayout::timeOf(const Average_Record& record) const {
    return KP_ClockDate_MW(record.Time, intervalMinutes);
}

AverageLayout layoutOfStoredStation(const Station_Record& station) {
    return layoutOf(station, libraryFormat);
}

AverageLayout layoutOfRebuiltStation(const Station_Record& station) {
    return layoutOf(station, slotFormat);
}

} // namespace keldra
