#pragma once

#include "shell/windows/window.h"

#include <stdexcept>

namespace keldra::test {

/// Works a window as a user would, by mouse and key events. Controls are named by their object names, in any case; one
/// that is missing, or that a user could not reach because it is hidden or disabled, ends the test as failed.
class WindowDriver {
public:
    /// Opens the window unless it is open.
    explicit WindowDriver(TopLevelWindow& window);

    /// Clicks the tabs that bring the page to the front, and answers a driver for the controls of that page.
    WindowDriver page(const QString& name) const;

    /// Searches the form and then its pages, those in front first.
    template <typename T = Control>
    T& find(const QString& name) const {
        if (auto* typed = dynamic_cast<T*>(&control(name)))
            return *typed;
        throw std::logic_error(name.toStdString() + " is another kind of control");
    }

    /// What a label, field, list, button or frame shows.
    QString text(const QString& name) const;
    bool isChecked(const QString& name) const;
    /// Whether the user sees it now, and can use it, given the state of its page and window too.
    bool isShown(const QString& name) const;
    bool isEnabled(const QString& name) const;
    bool isOpen() const { return window_.isOpen(); }
    TopLevelWindow& window() const { return window_; }

    void click(const QString& name) const;
    void doubleClick(const QString& name) const;
    /// Replaces the field's text by typing; the focus stays there.
    void type(const QString& name, const QString& text) const;
    /// Types into whatever has the focus, at its caret.
    void typeOn(const QString& text) const;
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const;
    void focus(const QString& name) const;
    void turnWheel(const QString& name) const;

    /// Picks an item of a drop-down list, through its pop-up, or of a list box.
    void choose(const QString& name, int index) const;
    void choose(const QString& name, const QString& text) const;
    /// Opens a drop-down list and closes it with Escape.
    void dropDownAndCancel(const QString& name) const;
    void selectTab(const QString& name, int index) const;
    /// The entries of the open menu; a separator is an empty text.
    QStringList menuTexts() const;
    void chooseFromMenu(int command) const;

    QString rowNumber(const QString& grid, int row) const;
    void clickCell(const QString& grid, int row, int column) const;
    /// The cell stays open for typing.
    void typeInCell(const QString& grid, int row, int column, const QString& text) const;
    void chooseInCell(const QString& grid, int row, int column, const QString& text) const;

    /// Presses the close button of the window's frame.
    void closeFrame() const;

    /// Fails for missing texts, clipped captions, overlapping controls and icon buttons without a tooltip, behind every
    /// tab. Each view is saved as a picture if $KELDRA_PICTURES names a folder.
    /// It also fails for what a user could not reach on the smallest screen, a laptop's.
    void inspect(const QString& pictureSuffix = {}) const;
    /// What a user cannot bring onto the free area of the window's screen, by scrolling if need be: the window's frame,
    /// and the controls behind every tab. Empty when all is within reach.
    QStringList outOfReach() const;
    /// Those of the controls that scrolling can take out of view, or that are not wholly on the window and its free
    /// area, with the page behind every tab scrolled to its end; and any scroll bar that hides less than a button's
    /// height.
    QStringList outOfSteadyView(const QStringList& names) const;
    /// Calls `visit` with each tab in front, those of nested strips too, and returns to the first ones.
    void visitAllTabs(const std::function<void()>& visit = [] {}) const;

private:
    WindowDriver(TopLevelWindow& window, const Form& form) : window_(window), form_(form) {}

    Control& control(const QString& name) const;
    QWidget& reachable(const QString& name) const;
    void activate() const;
    void expectWithinReachOnTheSmallestScreen() const;

    TopLevelWindow& window_;
    const Form& form_;
};

/// A window around a single page, which it builds from itself and the further arguments.
template <typename PageType>
class PageWindow final : public Window {
public:
    template <typename... Arguments>
    PageWindow(int width, int height, Arguments&&... arguments)
        : Window(nullptr, "PAGE"), page(*this, std::forward<Arguments>(arguments)...) {
        setSize(width, height);
        page.placeAt(0, 0, width, height);
    }

    PageType page;
};

} // namespace keldra::test
