#pragma once

#include "platform/clock.h"

namespace keldra {

struct TimeOutRecord {
    std::int64_t LimitSeconds = 0;
    Milliseconds EndTick{0};
};

/// Starts a time-out of `LimitSeconds`.
void TimeOutInit(TimeOutRecord& timeOut);
/// Whether the time-out has expired.
bool TimeOutCheck(const TimeOutRecord& timeOut);

// Both waits keep the windows alive, so any handler can run inside them.
void PAUSE(int seconds);
void MSPAUSE(int milliseconds);

} // namespace keldra
