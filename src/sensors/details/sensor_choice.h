#pragma once

#include "model/sensor_library.h"

#include <QStringList>

// Which sensors of the library a measuring channel is offered.

namespace keldra {

/// The kind of logger input behind a channel.
enum class ChannelClass { Analog = 0, Digital = 1, Status = 2, SerialOrVirtual = 3, StatusOrPulse = 4 };

/// For the slot 0 to 59.
ChannelClass Get_KanalArt(int slot);

/// `Workspace::Sensor_Language`. Any other number offers the sensors of both languages.
struct SensorLanguage {
    enum : std::int32_t { German = 0, English = 1 };
};

struct SensorFilter {
    SensorClass preselection = SensorClass::None; ///< binds serial and virtual channels only
    std::int32_t language = SensorLanguage::German;
    bool mySensorsOnly = false;
    bool shipStation = false;
};

/// "---" and the sensors' names with all 32 characters, sorted whatever their case.
QStringList offeredSensorNames(ChannelClass channel, const SensorFilter& filter);

/// The station's look-up table 1 or 2, if the sensor is scaled by one.
std::optional<int> lookupTableOf(const Sensor_Record& sensor);

/// The sensor's document in the folder "SenDoc", else the default data sheet there, which need not exist either.
QString dataSheetPath(const Sensor_Record& sensor);

} // namespace keldra
