/*
 * Asks whichever logger answers for its number and name, and sends a menu password to the current
 * station's logger. Both work on a copy of the current station and add no message of their own
 * after a port error.
 */
#include "transfer/identity.h"

#include "link/critical_errors.h"
#include "link/logger_operation.h"
#include "link/record_commands.h"
#include "model/keepers.h"
#include "shell/messages.h"
#include "shell/waits.h"

namespace keldra {
namespace {

constexpr int lastPosition = 50;
constexpr int closingPauseMs = 200;

// Only the arrival of the identity counts, its content is dropped; the number and name come from
// the station record, which is requested only after that.
std::optional<SR_Record> readStationRecord(TransferHost& host, KPKommunikationsStruktur& link) {
    const bool identified = KP_Get_Identitat(link).has_value();
    host.setProgress(lastPosition / 2);
    Cfg_Image records;
    if (!identified || !KP_Get_Station(link, records))
        return std::nullopt;
    return records.SR;
}

} // namespace

void showLoggerIdentity(TransferHost& host) {
    Station_Record anyLogger = Record_Buffer_Station.fetch();
    // Both are cleared in the copy alone, so the current station keeps its number and address.
    anyLogger.Station_Number = anyLogger.Link_Address = 0;
    LoggerOperation operation(host.owner(), anyLogger);
    if (operation.hadPortError())
        return;

    std::optional<SR_Record> found;
    if (operation.isOpen()) {
        const BusyHost busy(host);
        host.showProgress(lastPosition);
        if (operation.login().passed())
            found = readStationRecord(host, operation.link());
        host.setProgress(lastPosition);
        operation.close();
        MSPAUSE(closingPauseMs);
    }
    // Shown after the link is closed and the host is free again. A link that did not open and a
    // failed login both end in the second message.
    if (found)
        Msg_Get_ID_OK(host.owner(), found->Station_Number, found->Name.text());
    else
        Msg_Get_ID_NotOK(host.owner());
}

void sendMenuPassword(Owner owner, const QString& password) {
    LoggerOperation operation(owner, Record_Buffer_Station.fetch());
    if (operation.hadPortError())
        return;
    if (!operation.isOpen())
        return Msg_Menue_PW_Failed(owner);
    const OpeningCheck check = operation.login();
    if (!check.passed())
        return;
    // The unreadable state is asked about first, so that it is not taken for protection that is
    // switched off. The password goes out only if the state was read and protection is on.
    if (check.stateUnreadable)
        Msg_Unknown_Answer(owner);
    else if (!check.securityActive)
        Msg_No_Security_System(owner);
    else if (KP_Set_Operator_Password(operation.link(), password))
        Msg_Menue_PW_Ok(owner);
    else
        Msg_Menue_PW_Failed(owner);
}

} // namespace keldra
