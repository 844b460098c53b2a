#pragma once

#include "shell/user.h"

namespace keldra {

/// Lets the user mark the sensors that the filter "My Sensors Only" keeps.
void KPMYSENSORS_SHOW(Owner owner);

} // namespace keldra
