#pragma once

#include "shell/user.h"

namespace keldra {

/// Converts the data on a logger's USB stick into a measured-data file.
void KPREADUSBSTICK_SHOW(Owner owner);

} // namespace keldra
