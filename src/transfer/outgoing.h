#pragma once

#include "link/config_records.h"
#include "transfer/transfer_host.h"

// What sending to a logger and writing to a medium have in common.

namespace keldra {

/// A station together with all of its records.
struct OutgoingConfiguration {
    Station_Record station;
    Cfg_Image records;
};

/// Saves the current station and builds its records. If they are incomplete, the user is told and there are none.
std::optional<OutgoingConfiguration> saveAndBuild(TransferHost& host);

/// Notes that the station has just gone out as the configuration of the given time, makes it current and saves it.
void saveAsSent(TransferHost& host, Station_Record& station, double configuredAt);

} // namespace keldra
