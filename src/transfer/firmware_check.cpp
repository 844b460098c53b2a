/*
 * Judges a logger by the type text of its status record. One that fails the type check or is older
 * than the oldest firmware is refused; one newer than the newest only brings a message.
 */
#include "transfer/firmware_check.h"

#include "link/station_check.h"
#include "shell/messages.h"

namespace keldra {
namespace {

// Versions are compared as texts.
const QString oldestFirmware = "2.200";
const QString newestFirmware = "2.300";

// Takes the five characters after the first V, so "XV2.250b" gives "2.250". Without a V, indexOf
// answers -1 and reading starts at the first character.
QString firmwareVersion(const Station_Status_Record& status) {
    const QString type = status.Type_Text.text();
    return type.mid(type.indexOf(u'V') + 1, newestFirmware.size());
}

} // namespace

bool acceptsFirmware(Owner owner, const Station_Status_Record& status) {
    if (Logger_Type_Check(owner, status.Type_Text.text()) == LoggerType::Rejected)
        return false;
    if (firmwareVersion(status) >= oldestFirmware)
        return true;
    Msg_Obsolete_Firmware_Version(owner, oldestFirmware);
    return false;
}

void pointOutNewerFirmware(Owner owner, const Station_Status_Record& status) {
    if (const QString version = firmwareVersion(status); version > newestFirmware)
        Msg_Check_Plt_Version(owner, version);
}

} // namespace keldra
