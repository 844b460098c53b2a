#pragma once

#include "shell/user.h"

namespace keldra {

/// The logger utilities: service commands, the SDI-12 dialogue and the uploads.
void KPUTILITY_SHOW(Owner owner);

} // namespace keldra
