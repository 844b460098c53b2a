/*
 * Checks how stored sensors are sorted into the library's lists, how one is found by name and how
 * one is classed. Load_All_Sensors reads the test database and refills shared global lists, so its
 * test stores, loads, erases and loads again. The lookup test fills the library directly with
 * setSensorLibrary, and the class test judges single records without storing them.
 */
#include "model/sensor_library.h"

#include "support/database_test.h"

namespace keldra::test {
namespace {

using SensorLibrary = DatabaseTest;

QString namesIn(const SensorList& list) {
    QStringList names;
    for (const Sensor_Record& sensor : list)
        names.append(sensor.Sensor_Name.text());
    return names.join(' ');
}

TEST_F(SensorLibrary, SortsTheSensorsIntoTheirListsInKeyOrder) {
    const struct {
        const char* name;
        int type;
        int protocol = 0;
        int range = 0;
    } sensors[] = {{"analog", 0},   {"pulse", 1, 0, 1}, {"hertz", 1, 0, 2}, {"status", 2, 0, 1}, {"modbus", 3},
                   {"sdi", 4},      {"snap", 5, 0},     {"nmea", 5, 1},     {"E*nmea", 5, 1},    {"*other", 5, 2},
                   {"*virtual", 6}, {"D*virtual", 6},   {"d*virtual", 6},   {"unknown", 7}};
    for (const auto& [name, type, protocol, range] : sensors) {
        Sensor_Record sensor = sensorNamed(name);
        sensor.Sensor_Channel_Type = type;
        sensor.Sensor_Protocol = protocol;
        sensor.Sensor_Range = range;
        store(sensor);
    }

    EXPECT_EQ(Load_All_Sensors(), StoreResult::Done);

    EXPECT_EQ(Sensor_Library.size(), std::size(sensors));
    // The lists overlap: status is in two of the digital ones, and the marked sensors are also in
    // the bus list. A star counts as a mark at the start or after a capital D or E, so d*virtual
    // stays an ordinary virtual sensor. Protocol 2 goes to the serial "other" list even with a
    // star. Type 7 and snap, with protocol 0, appear in Sensor_Library alone.
    EXPECT_EQ(namesIn(Sensor_Lib_Analog), "analog");
    EXPECT_EQ(namesIn(Sensor_Lib_Digital), "hertz pulse status");
    EXPECT_EQ(namesIn(Sensor_Lib_Status), "status");
    EXPECT_EQ(namesIn(Sensor_Lib_Digital_Range1), "pulse");
    EXPECT_EQ(namesIn(Sensor_Lib_Modbus), "modbus");
    EXPECT_EQ(namesIn(Sensor_Lib_SDI), "sdi");
    EXPECT_EQ(namesIn(Sensor_Lib_Serial), "nmea");
    EXPECT_EQ(namesIn(Sensor_Lib_Serial_Other), "*other");
    EXPECT_EQ(namesIn(Sensor_Lib_Virtual), "d*virtual");
    EXPECT_EQ(namesIn(Sensor_Lib_Marked), "*virtual D*virtual E*nmea");
    // Byte order puts the star before capitals and capitals before small letters.
    EXPECT_EQ(namesIn(Sensor_Lib_Bus), "*other *virtual D*virtual E*nmea d*virtual modbus nmea sdi");

    for (const auto& sensor : sensors)
        Erase_Record_Sensor(sensor.name);
    EXPECT_EQ(Load_All_Sensors(), StoreResult::NotFound);
    EXPECT_EQ(namesIn(Sensor_Library) + namesIn(Sensor_Lib_Digital) + namesIn(Sensor_Lib_Bus), "");
}

TEST_F(SensorLibrary, LooksUpWholeNames) {
    const QString longest(32, u'x');
    // "Air Temp" stands first, so a match on part of a name would return the wrong record for
    // "Temp". Names hold 32 characters, so the added "cut" does not count.
    SensorList sensors{sensorNamed("Air Temp"), sensorNamed("Temp"), sensorNamed(longest)};
    sensors[1].Sensor_Type = 20;
    sensors[2].Sensor_Type = 7;
    setSensorLibrary(sensors);

    EXPECT_TRUE(recordsEqual(GetSensorDaten("Temp").value(), sensors[1]));
    EXPECT_TRUE(SensorExists("Temp  "));
    EXPECT_FALSE(SensorExists("Air"));
    EXPECT_EQ(GetSensorTyp(longest + "cut"), 7);
    EXPECT_EQ(GetSensorTyp("temp"), 0);
}

TEST_F(SensorLibrary, ClassifiesByKindProtocolAndName) {
    // The name's mark decides only for kind 6 and for kind 5 with protocol 1; elsewhere kind and
    // protocol settle the class.
    const std::tuple<const char*, int, int, SensorClass> cases[] = {
        {"*a", 0, 1, SensorClass::None},  {"*a", 3, 1, SensorClass::Modbus},       {"a", 4, 0, SensorClass::Sdi12},
        {"*a", 5, 0, SensorClass::None},  {"a", 5, 1, SensorClass::Nmea},          {"D*a", 5, 1, SensorClass::Ship},
        {"E*a", 6, 0, SensorClass::Ship}, {"D*a", 5, 5, SensorClass::Proprietary}, {"a", 6, 0, SensorClass::Virtual}};
    for (const auto& [name, kind, protocol, expected] : cases) {
        Sensor_Record sensor = sensorNamed(name);
        sensor.Sensor_Channel_Type = kind;
        sensor.Sensor_Protocol = protocol;
        EXPECT_EQ(sensorClass(sensor), expected) << name << ' ' << kind << ' ' << protocol;
    }
}

} // namespace
} // namespace keldra::test
