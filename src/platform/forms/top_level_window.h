#pragma once

#include "platform/forms/form.h"

#include <QMargins>
#include <QPixmap>
#include <QPoint>
#include <QRect>

class QScrollArea;

namespace keldra {

enum class Placement { Beside, Centered };

/// A window is a local object of the function that shows it, and `close` only hides it. So a handler that waits can
/// rely on its window and controls being there afterwards, and asks `isOpen` to learn whether to go on.
class TopLevelWindow : public Form {
public:
    /// Shows the window and runs the event loop until it is closed; its owner takes no input meanwhile.
    /// Answers the result that it was closed with.
    int showModal();
    /// Places and shows the window and runs its `onOpened` handlers.
    void open();
    void close(int result = 0);
    /// Does what closing the frame does.
    void requestClose() { closeRequest_(); }
    bool isOpen() const { return open_; }

    QString title() const;
    void setTitle(const QString& title);
    /// The top left corner of the frame on the desktop.
    QPoint position() const;
    void minimize();
    void restore();

    /// Tests stand in for the user at every modal window; an empty function goes back to the event loop.
    static void replaceModalLoop(std::function<void(TopLevelWindow&)> loop);

protected:
    /// The owner is a window or one of its pages, or `nullptr`.
    TopLevelWindow(const Form* owner, const QString& name, const QString& section);

    /// The size inside the frame. Without it the window is as large as its layout needs.
    void setSize(int width, int height);
    /// The user can enlarge the window; its layout follows.
    void setResizable() { resizable_ = true; }
    void setBackground(Rgb color);
    void setPlacement(Placement placement) { placement_ = placement; }
    void setPosition(QPoint position) { position_ = position; }
    void removeCloseButton();
    void removeTitleBar();
    void addMinimizeButton();
    void keepOnTop();
    void closeOnEscape() { closeOnEscape_ = true; }
    /// Where the screen is too short for the window, only the pages of these tabs scroll: the tab row and whatever
    /// lies above or below the tabs stay in view.
    void scrollOnlyPagesOf(Tabs& tabs) { scrollingTabs_ = &tabs; }
    /// Where the screen is too short for the window, only what lies below `top` scrolls; its tool bar stays in view.
    void scrollOnlyBelow(int top) { scrollingTop_ = top; }
    /// Where the screen is too short for the window, and the space between its rows of controls is not enough, its
    /// controls move closer together and its buttons grow shorter, down to `least` of their height, before anything
    /// scrolls.
    void letSpacingGiveWay(double least) { leastSqueeze_ = least; }

    /// Runs once the window is on the screen: the place for its first slow work.
    void onOpened(Handler handler);
    /// Runs in place of closing when the user closes the frame; it may call `close`.
    void onCloseRequest(Handler handler);
    void onMinimized(Handler handler);
    void onRestored(Handler handler);

private:
    void applySize();
    QMargins frameMargins() const;
    void fitAndPlace();
    /// Fits the window to the screen that now holds it, and keeps it where it is as far as that screen allows.
    void fitInPlace();
    /// Sizes the window for the free area, and answers the size that it takes there with its frame.
    QSize fitTo(const QRect& area);
    void showSize(const QSize& room);
    void takeSize(const QSize& size);
    void letContentScroll(const QSize& contentSize);
    void rememberPlaces();
    void restorePlaces();
    bool closeGaps(int deficit);
    bool squeezeInto(int height);
    int shrinkScrollingPart(int wanted);
    void letBandScroll();
    QPoint intendedPosition(const QRect& reference) const;
    bool handleKey(int key);
    void addStateHandler(bool minimized, Handler handler);

    const Form* owner_;
    Placement placement_ = Placement::Beside;
    std::optional<QPoint> position_;
    /// The size that the content needs; a window larger than its screen's free area shows it in a scroll area.
    QSize contentSize_;
    QMargins assumedFrame_;
    /// The free area of the screen that the window was last fitted to.
    QRect fittedArea_;
    QScrollArea* scroller_ = nullptr;
    Tabs* scrollingTabs_ = nullptr;
    std::optional<int> scrollingTop_;
    QScrollArea* band_ = nullptr;
    /// How much shorter the scrolling part is than its declared height.
    int partShrink_ = 0;
    double leastSqueeze_ = 1;
    struct Place {
        QWidget* widget;
        QRect bounds;
        QSize iconSize;
        QPixmap picture;
    };
    /// The controls' places as declared, before spacing gave way or a part was shortened.
    std::vector<Place> declaredPlaces_;
    std::vector<Handler> opened_;
    Handler closeRequest_;
    Handler leaveLoop_;
    int result_ = 0;
    bool open_ = false;
    bool resizable_ = false;
    bool closeOnEscape_ = false;
};

} // namespace keldra
