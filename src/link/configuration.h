#pragma once

#include "link/answer_records.h"
#include "link/config_records.h"
#include "shell/user.h"

// From a station to a logger's configuration records, and back. See docs/CONFIGURATION_RECORDS.md.

namespace keldra {

/// Whether the user is told when the Modbus definition files cannot be written.
enum class BuildMode { ReportFiles = 1, SilentAboutFiles = 2 };

struct BuiltConfiguration {
    Cfg_Image records; ///< with all check values set
    /// The records are not the whole station and must not reach a logger: a sensor is not in the library, a port
    /// setting or a mode is no valid choice, a bus has too many channels, or the relays could not be read.
    bool missing = false;
};

/// Takes sensors from `Sensor_Library`, with a message for each missing one, and relays from the database. Writes the
/// Modbus definition files when the station's Modbus server is on. A DNS address of the station that is too short to
/// be one becomes "0.0.0.0".
[[nodiscard]] BuiltConfiguration Build_CFG_Records(BuildMode mode, Station_Record& station, Owner owner = nullptr);

/// The check values of a fresh build. For records that are already built, `checkValuesOf` gives the same.
[[nodiscard]] Record_CRC_List Cfg_Get_Records_CRC(Station_Record& station, Owner owner = nullptr);

struct RebuildResult {
    /// A channel named a sensor, which may be new in the database: reload the sensor library.
    bool created = false;
};

/// Overwrites what the records carry and keeps the rest of the station. Sensors and relays that the database lacks are
/// added to it. Records from a medium come with an identity and a status of zero bytes.
RebuildResult Rebuild_STAT_SEN(Station_Record& station, const Cfg_Image& records, const Ident_Record& identity = {},
                               const Station_Status_Record& status = {});

} // namespace keldra
