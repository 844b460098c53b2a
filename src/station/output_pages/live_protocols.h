#pragma once

#include "model/station_record.h"

#include <functional>

namespace keldra {

/// The `Protocol` that the interface page shows for each port at this moment.
using LiveProtocols = std::function<PerComPort<int>()>;

} // namespace keldra
