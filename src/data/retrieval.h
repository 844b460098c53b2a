#pragma once

#include "data/average_writer.h"

namespace keldra {

/// Date values; both ends belong to it.
struct Period {
    double from = 0;
    double to = 0;
};

/// Retrieves the stored averages of the current station into the file, in the workspace's format. The link stays open.
[[nodiscard]] DataResult Do_MittelWert(KPKommunikationsStruktur& link, Period period, const QString& path,
                                       const DataProgress& progress);

} // namespace keldra
