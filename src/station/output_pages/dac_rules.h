#pragma once

#include "model/station_record.h"

// A row is 0 for DAC 1 to 7 for DAC 8. An output kind is a row of `C_DAC_Ausgabeart_Code`.

namespace keldra {

/// DAC 5 to 7 can put out one wind direction together, as the three voltages U1, U2 and U3.
inline constexpr std::array threeVoltageRows{4, 5, 6};

bool isThreeVoltageRow(int row);
/// The logger scales these kinds itself, so the ranges are 0 to 1.
bool hasFixedRanges(int outputKind);
/// Whether choosing the kind in this row sets all `threeVoltageRows` alike.
bool takesThreeVoltageRows(int row, int outputKind);

/// Whether the channel 1 to 60 belongs to an active wind pair, and so has averages to put out.
bool isWindAverageChannel(const Station_Record& station, int channel);

/// Completes the block from what the user chose: a channel without averages puts out its momentary value in their
/// place, and the logger's part is derived.
void completeDacBlock(Station_Record& station);

} // namespace keldra
