#pragma once

#include "shell/user.h"

namespace keldra {

/// Shows the live values of the workspace's station. Without such a station it says so and does not open.
void KPMOMENTAN_SHOW(Owner owner);

} // namespace keldra
