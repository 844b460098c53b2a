#pragma once

#include "shell/windows/window.h"

namespace keldra {

/// A window that is arranged by layouts, with the buttons that all such windows have in common. Escape leaves it.
class ToolWindow : public Window {
protected:
    static constexpr int toolHeight = 44;

    ToolWindow(Owner owner, const QString& name);

    /// A large button with nothing but an icon.
    Button& toolButton(const QString& name, const QString& icon);
    Button& exitTool();
    /// The end of a dialog's last row. OK is the default button; Cancel closes the window.
    Layout okAndCancel(Handler accept);
};

} // namespace keldra
