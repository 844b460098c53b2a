#pragma once

#include "data/average_writer.h"

namespace keldra {

/// Converts the data files that a logger wrote to the drive into one measured-data file, in the workspace's format.
/// The station is rebuilt from the drive's configuration, which adds its sensors and relays to the database.
[[nodiscard]] DataResult KP_Lese_CF(const QString& drive, const QString& path, const DataProgress& progress);

} // namespace keldra
