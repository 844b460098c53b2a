/*
 * Opens the modal window that exports ticked stations or sensors.
 */
#pragma once

#include "model/exchange_mode.h"
#include "shell/user.h"

namespace keldra {

void KPEXPORT_SHOW(Owner owner, Exchange_Mode mode);

} // namespace keldra
