#pragma once

#include "station/dice.h"
#include "station/random_station.h"

// The steps of `randomStation`. Each builds on those before it.

namespace keldra::test {

/// Needs the ports' protocols.
void rollChannels(Dice& dice, RandomStation& made);
void rollOutputs(Dice& dice, RandomStation& made);
void rollCommunication(Dice& dice, Station_Record& station);

/// A channel 1 to 60 that is in use, of the `SensorType` if one is given; 0 when the station has none.
int someChannel(Dice& dice, const Station_Record& station, std::optional<int> type = {});
/// An `Interface` that speaks the protocol; `None` when the station has none.
int somePort(Dice& dice, const Station_Record& station, int protocol);

} // namespace keldra::test
