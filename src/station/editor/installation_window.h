#pragma once

#include "shell/user.h"

namespace keldra {

/// Lets the user edit the order, customer and wiring diagram of the current station.
void KPANLAGEINFO_SHOW(Owner owner);

} // namespace keldra
