#pragma once

#include "model/station_record.h"

#include <vector>

// The station's two tables of channels: the export columns and the value names. Both are stored without gaps, and a
// channel can occur in either more than once.

namespace keldra {

struct ExportColumn {
    int slot = 0;
    int values = 0; ///< `ExportValue` bits

    bool operator==(const ExportColumn&) const = default;
};

struct ValueName {
    int slot = 0;
    QString name;

    bool operator==(const ValueName&) const = default;
};

/// False for a slot that does not exist.
bool hasSensor(const Station_Record& station, int slot);

/// The stored rows whose channel has a sensor, in their order.
std::vector<ExportColumn> exportColumns(const Station_Record& station);
std::vector<ValueName> valueNames(const Station_Record& station);

/// Resets everything else in the export block.
void storeExportColumns(Station_Record& station, const std::vector<ExportColumn>& columns);
void storeValueNames(Station_Record& station, const std::vector<ValueName>& names);

} // namespace keldra
