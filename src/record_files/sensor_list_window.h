/*
 * Opens the modal window that creates the sensor list.
 */
#pragma once

#include "shell/user.h"

namespace keldra {

void KPSENLISTE_SHOW(Owner owner);

} // namespace keldra
