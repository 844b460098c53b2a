#pragma once

#include "link/answer_records.h"
#include "link/config_records.h"
#include "link/modbus_definition.h"

// The pieces of `Build_CFG_Records` and `Rebuild_STAT_SEN`, a file for each subject. The builders expect records that
// are empty or initialised, and leave the check values to their caller.

namespace keldra {

/// Whether the records now hold everything of the subject that the station asks for.
enum class [[nodiscard]] Completeness{Whole, Partial};

// station.cpp
void resetShortDnsAddresses(Station_Record& station);
Completeness buildStationRecord(const Station_Record& station, SR_Record& record);
void rebuildFromStationRecord(Station_Record& station, const SR_Record& record);
/// Follows `rebuildFromStationRecord`, some of whose words it replaces.
void rebuildIdentity(Station_Record& station, const Ident_Record& identity, const Station_Status_Record& status);

// channels.cpp
Completeness buildChannels(const Station_Record& station, const ChannelSensors& sensors, Cfg_Image& records);
/// Fills the slot and returns the sensor that its record describes.
Sensor_Record rebuildChannel(Station_Record& station, int slot, const Cfg_Image& records);
/// Ranks the channels of one sensor by how much of it their own unit or sensitivity has replaced.
qsizetype hiddenOfSensor(const Kanal_Record& record);

// relays.cpp
Completeness buildRelays(const Station_Record& station, Cfg_Image& records);
void rebuildRelays(Station_Record& station, const Cfg_Image& records);

// outputs.cpp: switching channels, NMEA sentences and analogue outputs
void buildOutputs(const Station_Record& station, Cfg_Image& records);
void rebuildOutputs(Station_Record& station, const Cfg_Image& records);

// blocks.cpp: what travels as a whole
void buildBlocks(const Station_Record& station, Cfg_Image& records);
void rebuildBlocks(Station_Record& station, const Cfg_Image& records);

} // namespace keldra
