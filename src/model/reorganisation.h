#pragma once

#include "shell/user.h"

#include <functional>

namespace keldra {

/// The two labels of the reorganisation's window.
struct ReorganisationDisplay {
    std::function<void(const QString&)> showFile;
    std::function<void(const QString&)> showStatus;
};

/// Closes the database, rebuilds each local record file, keeping the previous one as .OLD, names those that failed in a
/// message, and opens the database again. The program ends when that is not possible. Events are handled meanwhile.
void Do_Reorganisation(Owner owner, const ReorganisationDisplay& display);

} // namespace keldra
