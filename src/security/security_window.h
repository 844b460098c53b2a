#pragma once

#include "shell/user.h"

namespace keldra {

/// The administrator's settings: users, password policy, the loggers' codes and their protection.
void KPSECURITY_SHOW(Owner owner);

} // namespace keldra
