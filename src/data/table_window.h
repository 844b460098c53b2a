#pragma once

#include "shell/user.h"

namespace keldra {

/// Shows a measured-data file as a table.
void KPSHOWCSV_SHOW(Owner owner);

} // namespace keldra
