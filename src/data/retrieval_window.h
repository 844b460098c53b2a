#pragma once

#include "shell/user.h"

namespace keldra {

/// Retrieves a logger's stored averages into a measured-data file.
void KPMITTELWERT_SHOW(Owner owner);

} // namespace keldra
