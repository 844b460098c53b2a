#pragma once

#include "shell/user.h"

namespace keldra {

/// Counts down the 16 seconds in which a logger restarts, and keeps the user from its owner meanwhile.
void KPCONFIGMSG_SHOW(Owner owner);

} // namespace keldra
