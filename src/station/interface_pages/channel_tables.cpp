/*
 * Reads and writes the two channel tables of a station. Reading skips rows without a usable
 * channel, and storing fills the rows after the last entry with an empty slot, so the stored
 * tables close up.
 */
#include "station/interface_pages/channel_tables.h"

#include "model/codes.h"

namespace keldra {
namespace {

constexpr int noSlot = -1;
constexpr int allExportValues = ExportValue::Average | ExportValue::Minimum | ExportValue::Maximum;

} // namespace

bool hasSensor(const Station_Record& station, int slot) {
    // The range test comes first and guards the array access; it is also what makes noSlot count
    // as having no sensor.
    return isIndexOf(station.Kanal_Sensor, slot) && trimBlanks(station.Kanal_Sensor[slot].text()) != noEntryName;
}

// If rows 0 and 2 name channels with sensors and row 1 does not, the result has two columns, the
// former row 2 as the second.
std::vector<ExportColumn> exportColumns(const Station_Record& station) {
    std::vector<ExportColumn> columns;
    for (int row = 0; row < channelCount; ++row) {
        const int slot = station.Export_Block.Export_Channel[row];
        const int values = station.Export_Block.Export_Values[row];
        if (hasSensor(station, slot))
            columns.push_back({slot, (values & ~allExportValues) == 0 ? values : 0});
    }
    return columns;
}

std::vector<ValueName> valueNames(const Station_Record& station) {
    std::vector<ValueName> names;
    for (int row = 0; row < channelCount; ++row) {
        const int slot = station.PDP2_Block.Payload_Channel[row];
        if (hasSensor(station, slot))
            names.push_back({slot, trimBlanks(payloadName(station, row).text())});
    }
    return names;
}

void storeExportColumns(Station_Record& station, const std::vector<ExportColumn>& columns) {
    // Comes before the loop, which would otherwise have its rows reset again.
    Init_Export_Record(station.Export_Block);
    for (int row = 0; row < channelCount; ++row) {
        const ExportColumn column = entryAt(columns, row).value_or(ExportColumn{noSlot});
        station.Export_Block.Export_Channel[row] = column.slot;
        station.Export_Block.Export_Values[row] = column.values;
    }
}

void storeValueNames(Station_Record& station, const std::vector<ValueName>& names) {
    // Covers all rows, so names left over from a longer table are overwritten with empty ones;
    // entries beyond channelCount are not stored.
    for (int row = 0; row < channelCount; ++row) {
        const ValueName entry = entryAt(names, row).value_or(ValueName{noSlot, {}});
        station.PDP2_Block.Payload_Channel[row] = entry.slot;
        payloadName(station, row) = trimBlanks(entry.name);
    }
}

} // namespace keldra
