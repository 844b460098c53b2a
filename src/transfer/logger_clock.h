#pragma once

#include "shell/user.h"

#include <functional>

// The clock of the current station's logger. Times are date values. Both functions tell the user of any failure.

namespace keldra {

struct ClockReading {
    std::optional<double> time;
    bool portError = false;
};

ClockReading readLoggerClock(Owner owner);

/// `pickedTime` is asked once the logger is ready; the time that has passed since the call is added to it.
void setLoggerClock(Owner owner, const std::function<double()>& pickedTime);

} // namespace keldra
