#pragma once

#include "support/window_driver.h"

namespace keldra::test {

/// Installs an empty help file, presses F1 and answers the contexts that the desktop's viewer was asked to show.
QStringList contextsOpenedByF1(const WindowDriver& ui);

} // namespace keldra::test
