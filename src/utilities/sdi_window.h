#pragma once

#include "shell/user.h"

namespace keldra {

/// The dialogue with the SDI-12 sensors of the current station. Its logger is in pass-through mode for as long as the
/// window is open; connecting and leaving that mode happen under the owner, whose cancel handler can abort them.
void KPSDI_SHOW(Owner owner);

} // namespace keldra
