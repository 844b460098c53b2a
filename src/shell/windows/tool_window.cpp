/*
 * Gives the windows' common buttons their uniform sizes and actions, and returns them for the
 * derived window to arrange.
 */
#include "shell/windows/tool_window.h"

namespace keldra {
namespace {

constexpr int toolWidth = 70;
constexpr int dialogButtonWidth = 104;

} // namespace

ToolWindow::ToolWindow(Owner owner, const QString& name) : Window(owner, name) {
    closeOnEscape();
}

Button& ToolWindow::toolButton(const QString& name, const QString& icon) {
    return iconButton(name, icon).width(toolWidth).height(toolHeight);
}

Button& ToolWindow::exitTool() {
    return exitButton("CMDEXIT").width(toolWidth).height(toolHeight);
}

Layout ToolWindow::okAndCancel(Handler accept) {
    // The key is both the button's name and its text's key. The return type must be spelled out,
    // since a deduced one would drop the reference.
    const auto dialogButton = [this](const char* key, const char* german, const char* icon) -> Button& {
        return fixedButton(key, translate("Buttons", key, german)).icon(icon, 20).width(dialogButtonWidth);
    };
    // OK does nothing but call `accept`; closing is left to that handler.
    Button& ok = dialogButton("CMDOK", "OK", "accept").byDefault().onClicked(std::move(accept));
    Button& cancel = dialogButton("CMDABBRUCH", "Abbrechen", "cancel").onClicked([this] { close(); });
    return row({stretch(), ok, cancel});
}

} // namespace keldra
