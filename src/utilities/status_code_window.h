#pragma once

#include "shell/user.h"

namespace keldra {

/// The history of the status words that came with a station's retrieved averages.
void KPSTATUSCODE_SHOW(Owner owner);

} // namespace keldra
