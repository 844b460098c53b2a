#pragma once

#include "link/communication.h"
#include "shell/passwords.h"

#include <optional>

// Times are date values (shell/dates.h).

namespace keldra {

std::optional<double> KP_GetClock(KPKommunikationsStruktur& link);

/// Sets the logger's clock to what shows `time` at the moment of the call, and confirms it by reading it back. A time
/// that the logger's clock cannot show is not sent.
bool KP_SetClock(KPKommunikationsStruktur& link, double time, const ScrambledPassword& password);

/// A time as the four bytes of a payload.
UInt32 KP_Clock_To_Unix(double time);
double KP_Clock_From_Unix(UInt32 seconds);

/// The time stamp of an average: its time, moved on to the next minute that is a multiple of the averaging interval.
double KP_ClockDate_MW(std::uint32_t seconds, int intervalMinutes);

} // namespace keldra
