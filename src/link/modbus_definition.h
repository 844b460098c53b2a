#pragma once

#include "model/sensor_record.h"
#include "model/station_record.h"

namespace keldra {

/// The library's definition of each slot's sensor; none for a free slot or a sensor that the library lacks.
using ChannelSensors = PerChannel<std::optional<Sensor_Record>>;

/// Describes the registers of the station's Modbus TCP server in two files of the program folder:
/// "MB_DEF__<station>.SLS" holds sensors with which another logger reads them, "MB_DEF__<station>.TXT" is for people.
[[nodiscard]] bool writeModbusDefinition(const Station_Record& station, const ChannelSensors& sensors);

} // namespace keldra
