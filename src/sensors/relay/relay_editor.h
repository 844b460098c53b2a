#pragma once

#include "shell/user.h"

namespace keldra {

/// The editor of the library of Modbus relays.
void KPAKTOR_SHOW(Owner owner);

} // namespace keldra
