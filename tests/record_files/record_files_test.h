/*
 * Builders for sensor and station records and a reader for tick lists, shared by the record file
 * tests.
 */
#pragma once

#include "support/database_test.h"
#include "support/window_driver.h"

namespace keldra::test {

template <Record... R>
QByteArray backToBack(const R&... records) {
    // Right fold over +: the bytes join in argument order, and an empty pack does not compile.
    return (bytesOf(records).toByteArray() + ...);
}

inline Station_Record markedStation(const QString& name, int number = 1) {
    Station_Record station = stationNamed(name);
    station.Type_Marker.assign("*KELDRA*");
    station.Station_Number = number;
    return station;
}

inline Sensor_Record sensorWith(const QString& name, Int32 Sensor_Record::*field, int value) {
    Sensor_Record sensor = sensorNamed(name);
    sensor.*field = value;
    return sensor;
}

/// The rows of a tick list as "number:name".
inline QStringList listed(const WindowDriver& ui) {
    // Column 1 holds the name; the number comes from the driver, not from the grid.
    const auto& grid = ui.find<Grid>("GRID");
    QStringList rows;
    for (int row = 0; row < grid.rowCount(); ++row)
        rows << ui.rowNumber("GRID", row) + u':' + grid.text(row, 1);
    return rows;
}

} // namespace keldra::test
