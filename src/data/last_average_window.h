#pragma once

#include "shell/user.h"

namespace keldra {

/// Reads and shows a logger's newest average.
void KPGETLASTMW_SHOW(Owner owner);

} // namespace keldra
