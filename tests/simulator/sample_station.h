#pragma once

#include "simulator/configuration.h"

namespace keldra::test::sim {

/// Station 1 with wind speed and direction, temperature, humidity, pressure and rain, and averages of ten minutes with
/// extremes.
Configuration sampleConfiguration();

} // namespace keldra::test::sim
