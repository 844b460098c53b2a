/*
 * Runs the two live-value cycles over a link: each prepares the display, then hands a poll to
 * `pollEverySecond`, which returns only once `Abbruch_Flag` is set. The channel list is taken once
 * at the start and serves to read every answer of the cycle.
 */
#include "link/exchange.h"
#include "link/value_commands.h"
#include "live/cycles.h"
#include "live/live_display.h"
#include "shell/dates.h"
#include "shell/program.h"

namespace keldra {
namespace {

/// Any other second counts, so that polling goes on when the PC's clock is set back.
void pollEverySecond(const std::function<void()>& poll) {
    std::optional<double> lastPoll;
    while (!Abbruch_Flag) {
        const double now = UT_NOW();
        // The first pass finds no stored time and polls at once.
        if (std::exchange(lastPoll, now) == now) {
            pauseUnlessAborted(50ms);
        } else {
            poll();
            // When each poll takes a second or more the pause is never reached, and this call
            // still lets the handlers run that set the flag.
            UT_DOEVENTS();
        }
    }
}

} // namespace

void Do_MomentanWert(KPKommunikationsStruktur& link, const Station_Record& station, LiveDisplay& display) {
    const ChannelList channels = display.beginCycle(station, ValueKind::Measured);
    const WindNames names = windNames(station);
    display.showWindNames(names);
    pollEverySecond([&] {
        display.blink();
        // Asked anew at each poll, so a change of page changes the request.
        if (display.windPageInFront()) {
            if (const auto answer = KP_Get_WindDaten(link))
                display.showWindValues(windReading(*answer, names, channels));
        } else if (const auto answer = KP_Get_Momentanwert(link)) {
            display.showChannelValues(channelReading(*answer, channels));
        }
    });
}

void Do_RohWert(KPKommunikationsStruktur& link, const Station_Record& station, LiveDisplay& display) {
    const ChannelList channels = display.beginCycle(station, ValueKind::Raw);
    pollEverySecond([&] {
        if (const auto answer = KP_Get_Rohwert(link)) {
            // Here the square changes only with an answer, not with each request.
            display.blink();
            display.showChannelValues(channelReading(*answer, channels));
        }
    });
}

} // namespace keldra
