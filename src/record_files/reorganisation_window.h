/*
 * Opens the modal window for reorganising the database.
 */
#pragma once

#include "shell/user.h"

namespace keldra {

void PACKDATA_SHOW(Owner owner);

} // namespace keldra
