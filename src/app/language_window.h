#pragma once

#include "shell/user.h"

namespace keldra {

/// Lets the user choose the language. True: the choice is saved, and the program has to restart to speak it.
bool SPRACHE_SHOW(Owner owner);

} // namespace keldra
