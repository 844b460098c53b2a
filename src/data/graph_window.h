#pragma once

#include "shell/user.h"

namespace keldra {

/// Plots two series of a measured-data file, a day at a time.
void GRAFIK_SHOW(Owner owner);

} // namespace keldra
