#include "link/clock_commands.h"

#include "link/exchange.h"
#include "model/value_tables.h"
#include "platform/clock.h"
#include "shell/dates.h"

#include <cmath>

namespace keldra {
namespace {

struct ClockSetting {
    UInt32 time;
    ScrambledPassword password;
};
static_assert(sizeof(ClockSetting) == 16);

/// Whether `time` lies within the tolerance of the span from `earliest` to `latest`.
bool isAbout(double time, double earliest, double latest) {
    constexpr double toleratedMilliseconds = 3000;
    const auto milliseconds = [](double days) { return std::round(days * SecondsPerDay * 1000); };
    return milliseconds(earliest - time) <= toleratedMilliseconds &&
           milliseconds(time - latest) <= toleratedMilliseconds;
}

} // namespace

std::optional<double> KP_GetClock(KPKommunikationsStruktur& link) {
    // Four bytes and no others: a longer answer, cut, would pass for a time.
    const auto isOther = [](const SNAP_Frame& answer) { return answer.payload.size() != qsizetype{sizeof(UInt32)}; };
    const std::optional seconds = KP_GetKonfiguration<UInt32>(link, command::GetClock, {}, isOther);
    if (!seconds)
        return std::nullopt;
    return KP_Clock_From_Unix(*seconds);
}

bool KP_SetClock(KPKommunikationsStruktur& link, double time, const ScrambledPassword& password) {
    // The time that the tries take, on a clock that a change to or from summer time does not move.
    const Milliseconds start = programClock().ticks();
    const auto expectedAt = [&](Milliseconds ticks) {
        return time + std::chrono::duration<double>(ticks - start).count() * DaysPerSecond;
    };
    const auto expected = [&] { return expectedAt(programClock().ticks()); };
    const Milliseconds pause = link.isSerial() ? command::SetClock.kind.pause : 500ms;
    awaitOwedAnswers(link);
    bool clockWentOut = false;
    const bool set = withRetries(link, [&] {
        // The time that the tries took can carry it beyond the last second that the logger's clock counts.
        const std::optional<std::uint32_t> seconds = exactUnixSeconds(expected());
        if (!seconds)
            return false;
        const bool confirmed =
            tryOnce(link, command::SetClock, bytesOf(ClockSetting{*seconds, password}), pause).has_value();
        clockWentOut = clockWentOut || requestWentOut(link);
        if (!confirmed)
            return false;
        if (!link.isSerial())
            pauseUnlessAborted(100ms);
        // The logger read its clock after the request went out and before its answer came, which a slow link holds
        // apart by seconds.
        const std::optional<double> readBack = KP_GetClock(link);
        if (readBack && isAbout(*readBack, expectedAt(link.answers.lastAnswerAsked), expected()))
            return true;
        pauseUnlessAborted(pause);
        return false;
    });
    // An abort during the read-back leaves open whether the clock was set, not whether the clock was read.
    link.answers.requestWentOut = clockWentOut;
    return set;
}

UInt32 KP_Clock_To_Unix(double time) {
    return UT_WIN_TO_UNIX(time);
}

double KP_Clock_From_Unix(UInt32 seconds) {
    return UT_UNIX_TO_WIN(seconds);
}

double KP_ClockDate_MW(std::uint32_t seconds, int intervalMinutes) {
    const double time = UT_UNIX_TO_WIN(seconds);
    if (indexOf(C_Mittelwertzeit, intervalMinutes) < 0)
        return time;
    const int minutesToGo = (intervalMinutes - UT_MINUTE(time) % intervalMinutes) % intervalMinutes;
    return time + minutesToGo * 60 * DaysPerSecond;
}

} // namespace keldra
