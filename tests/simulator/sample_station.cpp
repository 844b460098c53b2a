#include "simulator/sample_station.h"

#include "link/config_records.h"
#include "model/codes.h"

namespace keldra::test::sim {

Configuration sampleConfiguration() {
    Cfg_Image image;
    int slot = 0;
    for (const int type : {SensorType::WindSpeed, SensorType::WindDirection, SensorType::Temperature,
                           SensorType::Humidity, SensorType::AirPressure, SensorType::Precipitation})
        image.Kanal[slot++] = {.Active = 1, .Sensor_Type = type};
    for (int record = 0; record < cfgRecordCount; ++record)
        sealRecord(image, record);
    Configuration configuration(bytesOf(image));
    StationView station{.number = 1, .configuredAt = 1'705'311'000, .averageMinutes = 10, .storesExtremes = 1};
    station.name = "Demo Station";
    station.windPairs[0] = {1, {1, 0}};
    configuration.setStation(station);
    return configuration;
}

} // namespace keldra::test::sim
