#pragma once

#include "platform/forms/top_level_window.h"
#include "shell/user.h"

namespace keldra {

/// A window of this program: it speaks the current language and answers F1 from the help file.
class Window : public TopLevelWindow {
public:
    ~Window() override;

    QString translate(const QString& section, const QString& key, const QString& german) const override;
    void showHelp(int context) const override;

protected:
    Window(Owner owner, const QString& name, const QString& section = {});

    /// The window's title, under the key "Title".
    void setCaption(const QString& german);
    /// Marks the title while the extended mode is on.
    void SetTitel_Mode_Mark();

    /// The usual button that leaves the window. It does what closing the frame does.
    Button& exitButton(const QString& name, const QString& germanTooltip = "Funktion beenden");

    /// The start window: it is minimised with the windows that minimise the program, and brings them back.
    void becomeMainWindow();
    /// Gives the window a minimise button that takes the start window along.
    void minimizeWithMainWindow();
};

} // namespace keldra
