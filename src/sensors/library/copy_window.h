#pragma once

#include "shell/windows/window.h"

namespace keldra {

/// Asks for the name of a copy: KPSENSORCOPY and KPAKTORCOPY.
class CopyWindow final : public Window {
public:
    /// Makes the copy; the window stays open when it answers false.
    using Copy = std::function<bool(Owner window, const QString& newName)>;

    CopyWindow(Owner owner, const QString& name, const QString& germanCaption, const QString& sourceName, Copy copy);
};

} // namespace keldra
