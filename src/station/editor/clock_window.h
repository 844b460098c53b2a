#pragma once

#include "shell/user.h"

namespace keldra {

/// Shows the clock of the current station's logger beside the PC's, and lets the user set it.
void KPCLOCK_SHOW(Owner owner);

} // namespace keldra
