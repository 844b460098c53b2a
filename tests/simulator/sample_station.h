#pragma once

#include "model/sensor_record.h"
#include "model/station_record.h"
#include "simulator/configuration.h"

namespace keldra::test::sim {

/// Station 1, "Demo Station", reached over TCP on this computer. Channels 1 to 5 measure wind speed and direction (wind
/// pair 1), temperature, humidity and pressure, channel 13 rain. It stores averages of ten minutes with extremes.
Station_Record sampleStation();
std::vector<Sensor_Record> sampleSensors();

/// The records of the sample station. Needs no database, and leaves the sensor library as it is.
Configuration sampleConfiguration();

} // namespace keldra::test::sim
