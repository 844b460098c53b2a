#pragma once

#include "shell/user.h"

namespace keldra {

/// Lets the user choose how numbers and dates are written into measured-data files.
void CSVFORMAT_SHOW(Owner owner);

} // namespace keldra
