#pragma once

#include "shell/user.h"

namespace keldra {

/// Asks for a name and a number and saves the current station under them. The copy becomes the current station.
void KPSTATIONCOPY_SHOW(Owner owner);

} // namespace keldra
