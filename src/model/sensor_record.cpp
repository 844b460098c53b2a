/*
 * Fills sensor records with defaults and derives scaling and the live-zero mark from limits
 * already set. Each init function first replaces the whole record and then lets one template,
 * shared by both formats, write the common defaults, because the opposite order would wipe them.
 */
#include "model/sensor_record.h"

#include "model/codes.h"
#include "shell/straight_line.h"

namespace keldra {
namespace {

template <typename Sensor>
void setDefaultsOfBothFormats(Sensor& sensor) {
    sensor.Sensor_Name = QString();
    sensor.Sensor_Document = QString();
    sensor.Sensor_Description = QString();
    sensor.Sensor_Short_Name = QString();
    sensor.Sensor_Unit = QString();
    sensor.Sensor_Wind_Unit = WindUnit::MetresPerSecond;
    sensor.Sensor_Setting = 3;
    sensor.Sensor_Bucket_Factor = 0.1F; // stored records hold the widened single-precision value
    sensor.Sensor_Factor = 1;
}

} // namespace

void Init_Sensor(Sensor_Record& sensor) {
    const Sensor_Record before = sensor;
    // Fields not named here become zero. The reserved texts are carried over so that bytes which
    // the text assignments below leave alone keep their old content.
    sensor = {.Sensor_Min_Valid = 80,
              .reserved_128 = before.reserved_128,
              .reserved_312 = before.reserved_312,
              .reserved_328 = before.reserved_328,
              .Sensor_MB_Timeout = 5,
              .Sensor_MB_Divisor = 1,
              .Sensor_My_Sensors = before.Sensor_My_Sensors,
              .reserved_400 = before.reserved_400};
    setDefaultsOfBothFormats(sensor);
    sensor.reserved_128 = QString();
    sensor.reserved_312 = QString();
    sensor.reserved_328 = "0";
    sensor.reserved_400 = QString();
}

void Init_Sensor_II(Sensor_Record_II& sensor) {
    // The right side is built in full first, so both old values are read before they are
    // overwritten.
    sensor = {.Sensor_Formula_Code = sensor.Sensor_Formula_Code, .reserved_308 = sensor.reserved_308};
    setDefaultsOfBothFormats(sensor);
}

void deriveLinearScaling(Sensor_Record& sensor) {
    // Equal signal limits define no slope; the value then equals the signal.
    if (sensor.Sensor_Signal_Max - sensor.Sensor_Signal_Min == 0) {
        sensor.Sensor_Factor = 1;
        sensor.Sensor_Offset = 0;
        return;
    }
    // Signals 4 to 20 with values 0 to 100 give factor 6.25 and offset -25.
    const auto [slope, offset] = FormelErmitteln(sensor.Sensor_Signal_Min, sensor.Sensor_Signal_Max,
                                                 sensor.Sensor_Value_Min, sensor.Sensor_Value_Max);
    sensor.Sensor_Factor = slope;
    sensor.Sensor_Offset = offset;
}

void deriveLiveZero(Sensor_Record& sensor) {
    const double start = sensor.Sensor_Signal_Min;
    // In the 20 mA range a start of 4.0 gives 1, and 0 gives 0.
    sensor.Sensor_Live_Zero = sensor.Sensor_Range == AnalogRange::Milliampere20 && start > 3.9F && start <= 4.0001F;
}

} // namespace keldra
