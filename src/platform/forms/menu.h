#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace keldra {

class Control;

struct MenuEntry {
    int command = 0;
    QString text; ///< empty for a separator
    std::function<void()> action;
};

/// Opens a menu right of the control; the chosen entry's action runs after it has closed.
void popUpMenu(const Control& beside, const std::vector<MenuEntry>& entries);

} // namespace keldra
