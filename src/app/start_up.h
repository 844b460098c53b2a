#pragma once

#include "app/start_window.h"

namespace keldra {

enum class Start { ByUser, Successor };

/// The program from its start to its end. `words` are the command line without the program's path.
Ending WINMAIN(const QStringList& words, Start start = Start::ByUser);

} // namespace keldra
