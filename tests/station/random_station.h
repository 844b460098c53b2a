#pragma once

#include "model/aktor_record.h"
#include "model/sensor_record.h"
#include "model/station_record.h"

#include <vector>

namespace keldra::test {

/// A station that the configuration check accepts, in the form in which the editor saves it, and the library records
/// that it names. It is reached over TCP on this computer.
struct RandomStation {
    Station_Record station;
    std::vector<Sensor_Record> sensors;
    std::vector<Aktor_Record> relays;

    void storeLibraries() const;
};

/// Fills every page. Twelve seeds in a row cover each operating mode with each way to the internet, and no two seeds
/// share a name.
RandomStation randomStation(unsigned seed);

} // namespace keldra::test
