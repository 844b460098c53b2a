#pragma once

#include "model/station_record.h"

#include <QStringList>

// How the windows name a measuring channel. A channel is given by its number, 1 to 60.

namespace keldra {

/// "S05"
QString channelLabel(int channel);

/// Whether an entry has all 32 characters of the sensor name, or the name without the blanks around it.
enum class SensorName { Padded, Trimmed };

/// "S05", three blanks and the channel's sensor name.
QString channelEntry(const Station_Record& station, int channel, SensorName form = SensorName::Padded);
/// "---" and the entries of all channels, so that an index is a channel number.
QStringList channelEntries(const Station_Record& station, SensorName form = SensorName::Padded);

} // namespace keldra
