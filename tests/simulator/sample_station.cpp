/*
 * Builds the demo station, its sensors and its configuration from one table of channels. Each row
 * becomes a sensor record, which goes both into the station's slot and into the list of sample
 * sensors, so the two agree. The configuration is then built from that station while the sample
 * sensors stand in for the global sensor library.
 */
#include "simulator/sample_station.h"

#include "link/configuration.h"
#include "model/codes.h"
#include "model/sensor_library.h"
#include "shell/dates.h"
#include "simulator/udp_service.h"

#include <utility>

namespace keldra::test::sim {
namespace {

// The table and the wind pair both use these two numbers, so a channel can move without breaking
// the pair.
constexpr int speedChannel = 1;
constexpr int directionChannel = 2;

struct Span {
    double minimum = 0;
    double maximum = 0;
};

struct SampleChannel {
    int number;
    const char* name;
    const char* shortName;
    const char* unit;
    int decimals;
    int type;
    int processing;
    /// What a signal of 4 to 20 mA stands for. The rain gauge has none: it gives pulses.
    std::optional<Span> values;
};

constexpr SampleChannel sampleChannels[] = {
    {speedChannel, "Demo Anemometer", "Wind speed", "m/s", 1, SensorType::WindSpeed, Processing::ScalarAverage,
     Span{0, 60}},
    {directionChannel, "Demo Wind Vane", "Wind direction", "°", 0, SensorType::WindDirection,
     Processing::VectorAverageDirection, Span{0, 360}},
    {3, "Demo Thermometer", "Temperature", "°C", 2, SensorType::Temperature, Processing::ScalarAverage, Span{-30, 70}},
    {4, "Demo Hygrometer", "Humidity", "%", 1, SensorType::Humidity, Processing::ScalarAverage, Span{0, 100}},
    {5, "Demo Barometer", "Pressure", "hPa", 1, SensorType::AirPressure, Processing::ScalarAverage, Span{600, 1100}},
    {13, "Demo Rain Gauge", "Rain", "mm", 2, SensorType::Precipitation, Processing::PrecipitationSum, std::nullopt},
};

// Spreads the values over the 16 mA between the ends of the signal. For the anemometer 4 mA means
// 0 m/s and 20 mA means 60 m/s, which makes 3.75 m/s for each mA. The limits equal the ends of the
// range.
void makeCurrentLoop(Sensor_Record& sensor, const Span& values) {
    sensor.Sensor_Channel_Type = ChannelKind::Analog;
    sensor.Sensor_Range = AnalogRange::Milliampere20;
    sensor.Sensor_Signal_Min = 4;
    sensor.Sensor_Signal_Max = 20;
    sensor.Sensor_Value_Min = sensor.Sensor_Limit_Min = values.minimum;
    sensor.Sensor_Value_Max = sensor.Sensor_Limit_Max = values.maximum;
    deriveLinearScaling(sensor);
    deriveLiveZero(sensor);
}

void makePulseCounter(Sensor_Record& sensor) {
    sensor.Sensor_Channel_Type = ChannelKind::Digital;
    sensor.Sensor_Range = DigitalRange::Pulse;
    sensor.Sensor_Limit_Max = 100;
}

Sensor_Record sensorOf(const SampleChannel& channel) {
    Sensor_Record sensor;
    Init_Sensor(sensor);
    sensor.Sensor_Name = channel.name;
    sensor.Sensor_Description = channel.name;
    sensor.Sensor_Short_Name = channel.shortName;
    sensor.Sensor_Unit = channel.unit;
    sensor.Sensor_Decimals = channel.decimals;
    sensor.Sensor_Type = channel.type;
    sensor.Sensor_Processing = channel.processing;
    // The span alone decides the kind of input: a row without one becomes a pulse counter.
    if (channel.values)
        makeCurrentLoop(sensor, *channel.values);
    else
        makePulseCounter(sensor);
    return sensor;
}

} // namespace

Station_Record sampleStation() {
    Station_Record station;
    Init_Station(station);
    station.Name = "Demo Station";
    station.Type_Marker = stationTypeMarker;
    station.Config_Date = UT_TIMESERIAL(2024, 1, 15, 9, 30, 0);
    station.Port_Number = tcpIpPortNumber;
    station.Host = tcpHost;
    station.WAN_Mode = WanMode::Ethernet;
    for (const SampleChannel& channel : sampleChannels)
        copySensorIntoSlot(station, channel.number - 1, sensorOf(channel));
    // The index counts from 0 but the stored partner is a channel number: slot 1, the vane, holds
    // 1.
    station.Kanal_Vector_Partner[directionChannel - 1] = speedChannel;
    station.Wind_Pairs[0] = {.Active = 1, .Direction = directionChannel, .Speed = speedChannel};
    return station;
}

std::vector<Sensor_Record> sampleSensors() {
    std::vector<Sensor_Record> sensors;
    std::ranges::transform(sampleChannels, std::back_inserter(sensors), sensorOf);
    return sensors;
}

Configuration sampleConfiguration() {
    Station_Record station = sampleStation();
    // The library is global, so the sample sensors replace it only for the build. Nothing between
    // the exchange and the move back may return early, or the caller's library would be lost.
    SensorList library = std::exchange(Sensor_Library, sampleSensors());
    const BuiltConfiguration built = Build_CFG_Records(BuildMode::SilentAboutFiles, station);
    Sensor_Library = std::move(library);
    return Configuration(bytesOf(built.records));
}

} // namespace keldra::test::sim
