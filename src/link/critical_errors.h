#pragma once

#include "shell/user.h"

namespace keldra {

/// The text of a logger's critical-error number. The opening check adds -1 (no answer) and 1000 (login refused).
QString Critical_Error_Text(int number);

/// Reports why the opening check failed.
void Msg_Hallo_Error(Owner owner, int number);

} // namespace keldra
