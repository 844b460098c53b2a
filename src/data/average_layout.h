#pragma once

#include "link/value_commands.h"
#include "model/station_record.h"

namespace keldra {

/// What one value of an average is.
struct ValueColumn {
    QString name; ///< "S03 Temperature Max"
    QString unit;
    int decimals = 0;

    /// The name, and any unit in square brackets.
    QString heading() const;
};

/// The unit in a column's heading, or "".
QString unitOfHeading(const QString& heading);

/// How to read the averages of one station, which carry no description of their own.
struct AverageLayout {
    std::vector<ValueColumn> channels; ///< those in use
    bool storesExtremes = false;
    int intervalMinutes = 1;
    std::uint16_t stationNumber = 0;

    /// The number of values that the station's configuration gives an average.
    std::size_t valueCount() const;
    /// One for each channel, or mean, minimum and maximum for each; numbered ones when the count fits neither.
    std::vector<ValueColumn> columns(std::size_t count) const;
    /// The average's time stamp as a date value.
    double timeOf(const Average_Record& record) const;
};

/// For a station of the database, whose sensors are those of the library.
AverageLayout layoutOfStoredStation(const Station_Record& station);
/// For a station that was rebuilt from a logger's records, whatever the library says of its sensors.
AverageLayout layoutOfRebuiltStation(const Station_Record& station);

} // namespace keldra
