#pragma once

#include "model/sensor_record.h"
#include "model/store_result.h"

#include <vector>

// The sensors as `Load_All_Sensors` last found them. Every list is in key order.

namespace keldra {

using SensorList = std::vector<Sensor_Record>;

inline SensorList Sensor_Library;

inline SensorList Sensor_Lib_Analog;
/// Digital and status sensors.
inline SensorList Sensor_Lib_Digital;
inline SensorList Sensor_Lib_Status;
inline SensorList Sensor_Lib_Digital_Range1;
inline SensorList Sensor_Lib_Modbus;
inline SensorList Sensor_Lib_SDI;
/// Serial sensors of protocol 1 without a marked name.
inline SensorList Sensor_Lib_Serial;
/// Serial sensors of the protocols from 2 on.
inline SensorList Sensor_Lib_Serial_Other;
/// Virtual sensors without a marked name.
inline SensorList Sensor_Lib_Virtual;
/// The ship sensors: virtual ones, and serial ones of protocol 1, with a marked name.
inline SensorList Sensor_Lib_Marked;
/// Modbus, SDI-12 and virtual sensors, and serial ones that have a protocol.
inline SensorList Sensor_Lib_Bus;

/// Whether the name begins with "*", "D*" or "E*".
bool hasMarkedName(const Sensor_Record& sensor);

/// Makes the sensors the library and sorts them into the lists.
void setSensorLibrary(SensorList sensors);
/// Reads the library from the database. `NotFound`: there is no sensor. After `Failed` it holds what was read so far.
StoreResult Load_All_Sensors();

/// The groups by which the channel sensor window narrows its choice, in the order of its options.
enum class SensorClass { None = 0, Sdi12 = 1, Modbus = 2, Nmea = 3, Proprietary = 4, Virtual = 5, Ship = 6 };
SensorClass sensorClass(const Sensor_Record& sensor);

// The look-ups compare whole names, cut or filled with blanks to 32 characters; case counts.

std::optional<Sensor_Record> GetSensorDaten(const QString& name);
bool SensorExists(const QString& name);
/// A `SensorType`; `None` for an unknown name.
std::int32_t GetSensorTyp(const QString& name);

} // namespace keldra
