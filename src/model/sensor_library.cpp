/*
 * Keeps the sensor records in memory and sorts copies of them into lists by channel type,
 * protocol, range and name. Loading collects the stored records first, then replaces the library
 * and rebuilds the lists from it in one go. The lookups by name search the library itself, not the
 * lists, so they also find a sensor that belongs to no list. They see only what was last loaded or
 * set.
 */
#include "model/sensor_library.h"

#include "model/codes.h"
#include "model/record_access.h"

namespace keldra {
namespace {

std::vector<SensorList*> listsOf(const Sensor_Record& sensor) {
    // A marked name moves a serial NMEA or virtual sensor from its own list to the marked one; its
    // place in the bus list stays.
    const auto unlessMarked = [&](SensorList& list) { return hasMarkedName(sensor) ? &Sensor_Lib_Marked : &list; };
    switch (sensor.Sensor_Channel_Type) {
    case ChannelKind::Analog: return {&Sensor_Lib_Analog};
    case ChannelKind::Digital:
        if (sensor.Sensor_Range == DigitalRange::Pulse)
            return {&Sensor_Lib_Digital, &Sensor_Lib_Digital_Range1};
        return {&Sensor_Lib_Digital};
    case ChannelKind::Status: return {&Sensor_Lib_Digital, &Sensor_Lib_Status};
    case ChannelKind::Modbus: return {&Sensor_Lib_Modbus, &Sensor_Lib_Bus};
    case ChannelKind::Sdi12: return {&Sensor_Lib_SDI, &Sensor_Lib_Bus};
    case ChannelKind::Serial:
        if (sensor.Sensor_Protocol == Protocol::Nmea)
            return {unlessMarked(Sensor_Lib_Serial), &Sensor_Lib_Bus};
        if (sensor.Sensor_Protocol > Protocol::Nmea)
            return {&Sensor_Lib_Serial_Other, &Sensor_Lib_Bus};
        // A protocol below `Nmea` puts the sensor in no list.
        return {};
    case ChannelKind::Virtual: return {unlessMarked(Sensor_Lib_Virtual), &Sensor_Lib_Bus};
    default: return {};
    }
}

} // namespace

// Only the start of the name counts: "E*Wind" is marked, "A*Wind" is not.
bool hasMarkedName(const Sensor_Record& sensor) {
    const QByteArrayView name = sensor.Sensor_Name.view();
    return name.startsWith("*") || name.startsWith("D*") || name.startsWith("E*");
}

void setSensorLibrary(SensorList sensors) {
    Sensor_Library = std::move(sensors);
    // A list that `listsOf` can name must be cleared here too, or a second load would double its
    // entries.
    for (SensorList* list : {&Sensor_Lib_Analog, &Sensor_Lib_Digital, &Sensor_Lib_Status, &Sensor_Lib_Digital_Range1,
                             &Sensor_Lib_Modbus, &Sensor_Lib_SDI, &Sensor_Lib_Serial, &Sensor_Lib_Serial_Other,
                             &Sensor_Lib_Virtual, &Sensor_Lib_Marked, &Sensor_Lib_Bus})
        list->clear();
    for (const Sensor_Record& sensor : Sensor_Library) {
        for (SensorList* list : listsOf(sensor))
            list->push_back(sensor);
    }
}

StoreResult Load_All_Sensors() {
    SensorList sensors;
    const StoreResult result =
        forEachRecord(DataFile::Sensor, RecordPart::Whole, [&](const QByteArray& bytes, const QString&) {
            sensors.push_back(recordFrom<Sensor_Record>(bytes, ' '));
        });
    // Done whatever the result: after a failure the library holds just the records handed over
    // until then.
    setSensorLibrary(std::move(sensors));
    return result;
}

// Follows the same cases as `listsOf`, so a change to one usually concerns the other.
SensorClass sensorClass(const Sensor_Record& sensor) {
    const auto unlessMarked = [&](SensorClass plain) { return hasMarkedName(sensor) ? SensorClass::Ship : plain; };
    switch (sensor.Sensor_Channel_Type) {
    case ChannelKind::Modbus: return SensorClass::Modbus;
    case ChannelKind::Sdi12: return SensorClass::Sdi12;
    case ChannelKind::Serial:
        if (sensor.Sensor_Protocol == Protocol::Nmea)
            return unlessMarked(SensorClass::Nmea);
        return sensor.Sensor_Protocol > Protocol::Nmea ? SensorClass::Proprietary : SensorClass::None;
    case ChannelKind::Virtual: return unlessMarked(SensorClass::Virtual);
    default: return SensorClass::None;
    }
}

std::optional<Sensor_Record> GetSensorDaten(const QString& name) {
    // The name is put into the field's own type first, so that like is compared with like.
    decltype(Sensor_Record::Sensor_Name) key;
    key = name;
    const auto found = std::ranges::find(Sensor_Library, key, &Sensor_Record::Sensor_Name);
    return found == Sensor_Library.end() ? std::nullopt : std::optional(*found);
}

bool SensorExists(const QString& name) {
    return GetSensorDaten(name).has_value();
}

std::int32_t GetSensorTyp(const QString& name) {
    const auto sensor = GetSensorDaten(name);
    return sensor ? sensor->Sensor_Type.value() : SensorType::None;
}

} // namespace keldra
