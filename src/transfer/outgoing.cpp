/*
 * Prepares the current station for going out and records its dates afterwards.
 */
#include "transfer/outgoing.h"

#include "link/configuration.h"
#include "model/keepers.h"
#include "shell/dates.h"
#include "shell/messages.h"

namespace keldra {

std::optional<OutgoingConfiguration> saveAndBuild(TransferHost& host) {
    host.saveCurrentStation();
    // Fetched after the save; the records are built from this same copy, so the two belong
    // together.
    Station_Record station = Record_Buffer_Station.fetch();
    const BuiltConfiguration built = Build_CFG_Records(BuildMode::ReportFiles, station, host.owner());
    if (!built.missing)
        return OutgoingConfiguration{station, built.records};
    Msg_Invalid_Configuration(host.owner());
    return std::nullopt;
}

void saveAsSent(TransferHost& host, Station_Record& station, double configuredAt) {
    station.Config_Date = configuredAt;
    station.Send_Date = UT_NOW();
    // The station must become current first, because the host saves the current one.
    Record_Buffer_Station.store(station);
    host.saveCurrentStation();
}

} // namespace keldra
