/*
 * Adds the program's texts, help and shared minimising to a top-level window. Two pointers link
 * the start window with the window that was last minimised along with it, so that restoring either
 * asks the other to come back. Both can be null, and the handlers test them before use.
 */
#include "shell/windows/window.h"

#include "platform/files.h"
#include "shell/language.h"
#include "shell/messages.h"
#include "shell/program.h"

#include <QDesktopServices>
#include <QUrl>

namespace keldra {
namespace {

// Both are cleared when their window goes.
Window* MainWindow = nullptr;
// Set when such a window is minimised, and kept after it is restored; the next one to be minimised
// replaces it.
Window* Record_Buffer_Window = nullptr;

constexpr Message Msg_No_Help_File{"Msg_No_Help_File", BoxIcon::Information, "Es ist keine Hilfedatei installiert:"};
constexpr Message Msg_No_Help_Viewer{"Msg_No_Help_Viewer", BoxIcon::Error,
                                     "Die Hilfedatei kann nicht geöffnet werden:"};

} // namespace

Window::Window(Owner owner, const QString& name, const QString& section) : TopLevelWindow(owner, name, section) {}

Window::~Window() {
    for (Window** remembered : {&MainWindow, &Record_Buffer_Window}) {
        if (*remembered == this)
            *remembered = nullptr;
    }
}

QString Window::translate(const QString& section, const QString& key, const QString& german) const {
    return UT_GET_IniText(section, key, german);
}

void Window::showHelp(int context) const {
    const QString path = HelpFilePath();
    QUrl topic = QUrl::fromLocalFile(path);
    // Context 12 opens the file at "#12", while 0 opens it without a fragment.
    if (context != 0)
        topic.setFragment(QString::number(context));
    if (!FileExists(path))
        Msg_No_Help_File(this, path);
    else if (!QDesktopServices::openUrl(topic))
        Msg_No_Help_Viewer(this, path);
}

void Window::setCaption(const QString& german) {
    setTitle(text("Title", german));
}

// Appends to the present title, so it belongs after `setCaption()`, which would remove the mark; a
// second call would add a second mark.
void Window::SetTitel_Mode_Mark() {
    if (ExtendedMode)
        setTitle(title() + "   *A_M*");
}

Button& Window::exitButton(const QString& name, const QString& germanTooltip) {
    return iconButton(name, "exit").tooltip("TT_Close", germanTooltip).onClicked([this] { requestClose(); });
}

void Window::becomeMainWindow() {
    MainWindow = this;
    // Captures nothing: the pointer is read when the window is restored, so a window minimised
    // long after this call is found.
    onRestored([] {
        if (Record_Buffer_Window)
            Record_Buffer_Window->restore();
    });
}

void Window::minimizeWithMainWindow() {
    addMinimizeButton();
    onMinimized([this] {
        Record_Buffer_Window = this;
        if (MainWindow)
            MainWindow->minimize();
    });
    onRestored([] {
        if (MainWindow)
            MainWindow->restore();
    });
}

} // namespace keldra
