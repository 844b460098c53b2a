#pragma once

#include "shell/command_line.h"

namespace keldra {

enum class Ending { Exit, Failed, Restart };

/// The main window, a column of buttons that open all others. The record files must be open.
Ending KPSTART_SHOW(const StartModes& modes);

} // namespace keldra
