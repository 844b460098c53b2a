#include "support/database_test.h"

#include "model/database.h"
#include "model/sensor_library.h"

namespace keldra::test {

EmptyDatabase::EmptyDatabase() {
    TRM_Init_Database();
    EXPECT_EQ(TRM_Open_Files(), StoreResult::Done);
}

EmptyDatabase::~EmptyDatabase() {
    TRM_Close_Files();
    setSensorLibrary({});
}

Station_Record stationNamed(const QString& name) {
    Station_Record station;
    Init_Station(station);
    station.Name = name;
    return station;
}

Sensor_Record sensorNamed(const QString& name) {
    Sensor_Record sensor;
    Init_Sensor(sensor);
    sensor.Sensor_Name = name;
    return sensor;
}

Aktor_Record aktorNamed(const QString& name) {
    Aktor_Record aktor;
    Init_Aktor(aktor);
    aktor.Aktor_Name = name;
    return aktor;
}

void store(Station_Record station) {
    EXPECT_EQ(Write_Record_Station(station), StoreResult::Done);
}

void store(Sensor_Record sensor) {
    EXPECT_EQ(Write_Record_Sensor(sensor), StoreResult::Done);
}

void store(Aktor_Record aktor) {
    EXPECT_EQ(Write_Record_Aktor(aktor), StoreResult::Done);
}

} // namespace keldra::test
