#pragma once

#include "shell/user.h"

namespace keldra {

/// The editor of the sensor library.
void KPSENSOR_SHOW(Owner owner);

} // namespace keldra
