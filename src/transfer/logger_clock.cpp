/*
 * Reads and sets the clock of the current station's logger, each over a link of its own. After a
 * port error or a failed login neither adds a message.
 */
#include "transfer/logger_clock.h"

#include "link/clock_commands.h"
#include "link/exchange.h"
#include "link/logger_operation.h"
#include "model/keepers.h"
#include "platform/clock.h"
#include "shell/dates.h"
#include "shell/messages.h"

namespace keldra {

ClockReading readLoggerClock(Owner owner) {
    LoggerOperation operation(owner, Record_Buffer_Station.fetch());
    // A failed login leaves portError false, so the caller can tell it from a port error; time is
    // empty in both cases.
    if (operation.hadPortError() || (operation.isOpen() && !operation.login().passed()))
        return {.portError = operation.hadPortError()};
    const std::optional<double> time = operation.isOpen() ? KP_GetClock(operation.link()) : std::nullopt;
    if (!time)
        Msg_No_Response(owner);
    return {time};
}

void setLoggerClock(Owner owner, const std::function<double()>& pickedTime) {
    const Station_Record station = Record_Buffer_Station.fetch();
    // The time that opening the link took, on a clock that a change to or from summer time does not move.
    const Milliseconds start = programClock().ticks();
    LoggerOperation operation(owner, station);
    if (operation.hadPortError() || (operation.isOpen() && !operation.login().passed()))
        return;
    // The time is asked for after the login. If 12:00:00 is picked and 3 seconds have passed since
    // the start, 12:00:03 goes out. An aborted command gets its own message, as the logger may
    // already have the new time.
    if (operation.isOpen() && KP_SetClock(operation.link(), pickedTime() + daysSince(start), station.PC_Password))
        MSG_RTC_OK(owner);
    else if (operation.isOpen() && mayHaveBeenCarriedOut(operation.link()))
        Msg_Aborted_After_Command(owner);
    else
        MSG_RTC_ERR(owner);
}

} // namespace keldra
