/*
 * Measures time-outs and pauses alike by `programClock()`.
 */
#include "shell/waits.h"

namespace keldra {
namespace {

// The condition is never met, so it is not what ends the wait.
void wait(Milliseconds span) {
    programClock().waitUntil([] { return false; }, span);
}

} // namespace

void TimeOutInit(TimeOutRecord& timeOut) {
    timeOut.EndTick = programClock().ticks() + std::chrono::seconds(timeOut.LimitSeconds);
}

// Reaching `EndTick` exactly already counts, so a limit of 0 expires at once.
bool TimeOutCheck(const TimeOutRecord& timeOut) {
    return programClock().ticks() >= timeOut.EndTick;
}

void PAUSE(int seconds) {
    wait(std::chrono::seconds(seconds));
}

void MSPAUSE(int milliseconds) {
    wait(Milliseconds(milliseconds));
}

} // namespace keldra
