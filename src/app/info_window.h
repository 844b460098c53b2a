#pragma once

#include "shell/user.h"

namespace keldra {

/// Shows the program's version, its folder, the firmware that it supports and the libraries that it runs on.
void INFO_SHOW(Owner owner);

} // namespace keldra
