#pragma once

#include "shell/user.h"

namespace keldra {

/// Lets the user pick a removable drive. Answers `Chosen_Drive`: its folder, or "" when none was chosen.
[[nodiscard]] QString KPUSBLW_SHOW(Owner owner);

} // namespace keldra
