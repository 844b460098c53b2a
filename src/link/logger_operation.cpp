#include "link/logger_operation.h"

#include "link/critical_errors.h"
#include "link/exchange.h"
#include "shell/messages.h"
#include "shell/program.h"

#include <utility>

namespace keldra {

LoggerOperation::LoggerOperation(Owner owner, const Station_Record& station)
    : owner_(owner), link_(InitKPKommunikationsStruktur(station)) {
    Komm_Busy_Flag = true;
    Abbruch_Flag = false;
    const bool sendable = hubHeaderIsSendable(link_);
    if (sendable && OpenComPort(link_))
        return;
    portError_ = !Abbruch_Flag;
    close();
    if (portError_)
        (sendable ? Msg_Port_Error : Msg_Hub_ID_Error)(owner_);
}

OpeningCheck LoggerOperation::login() {
    const OpeningCheck check = KP_Hallo_Login(link_, Security_Parameter);
    if (check.passed())
        return check;
    if (Abbruch_Flag)
        Msg_Aborted(owner_);
    else
        Msg_Hallo_Error(owner_, check.stopCode);
    return check;
}

void LoggerOperation::close() {
    if (!std::exchange(running_, false))
        return;
    if (link_.isSerial()) {
        // The line outlives the operation: what the logger still owes would reach the next one. After an abort this
        // still waits, unless the user aborts once more.
        Abbruch_Flag = false;
        awaitOwedAnswers(link_);
    }
    CloseComPort(link_);
    Komm_Busy_Flag = false;
    Abbruch_Flag = false;
}

} // namespace keldra
