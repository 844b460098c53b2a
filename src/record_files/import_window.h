#pragma once

#include "model/exchange_mode.h"
#include "shell/user.h"

namespace keldra {

/// The mode is `Sensors` or `Stations`.
void KPIMPORT_SHOW(Owner owner, Exchange_Mode mode);

} // namespace keldra
