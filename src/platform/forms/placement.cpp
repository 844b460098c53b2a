/*
 * Computes where windows go and links them to their owners, without any state of its own.
 * `positionBeside` and `positionCentered` give the wanted corner, and `keptInside` then moves it
 * into an area such as `freeAreaAt` answers. Where no widget is given, `windowOf` falls back to
 * the active window, which may be null too.
 */
#include "platform/forms/placement.h"

#include "platform/text.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace keldra {
namespace {

constexpr int narrowDesktop = 1200;
constexpr int edgeDistance = 20;

int centered(int start, int referenceLength, int length) {
    // A reference at 100 of length 800 and a window of 600 give 100 + 100 = 200. At 0 with lengths
    // 400 and 1000 the result is -300, which becomes 20.
    const int position = roundToInt32(start + (referenceLength - length) / 2.0);
    return position < 0 ? edgeDistance : position;
}

const QWidget* windowOf(const QWidget* widget) {
    return widget ? widget->window() : QApplication::activeWindow();
}

} // namespace

QPoint positionBeside(const QRect& reference, int desktopWidth) {
    if (desktopWidth < narrowDesktop)
        return {0, 0};
    // A reference at 100 of width 300 ends at 399, so the window starts at 401 and leaves one
    // point free.
    return {std::max(reference.x() + reference.width() + 1, 0), std::max(reference.y(), 0)};
}

QPoint positionCentered(const QRect& reference, const QSize& size) {
    return {centered(reference.x(), reference.width(), size.width()),
            centered(reference.y(), reference.height(), size.height())};
}

QRect windowFrameOf(const QWidget* widget) {
    const QWidget* window = windowOf(widget);
    return window ? window->frameGeometry() : QApplication::primaryScreen()->geometry();
}

void keepInFrontOf(QWidget& window, const QWidget* owner) {
    if (const QWidget* behind = windowOf(owner)) {
        // Asking for the id makes Qt create the native window; before that `windowHandle()` is
        // null.
        window.winId();
        window.windowHandle()->setTransientParent(behind->windowHandle());
    }
}

QRect desktopBounds() {
    return QApplication::primaryScreen()->virtualGeometry();
}

QRect freeAreaAt(QPoint point) {
    const QScreen* screen = QApplication::screenAt(point);
    return (screen ? screen : QApplication::primaryScreen())->availableGeometry();
}

QMargins frameMarginsOf(const QWidget& window, const QWidget* owner) {
    const auto framed = [](const QWidget* widget) {
        return widget && widget->isVisible() && widget->windowHandle() ? widget->windowHandle()->frameMargins()
                                                                       : QMargins();
    };
    // The window's own frame counts first, then the owner's, then the active window's. Null
    // margins count as unknown and pass the question on.
    for (const QWidget* candidate :
         {&window, windowOf(owner), static_cast<const QWidget*>(QApplication::activeWindow())}) {
        if (const QMargins margins = framed(candidate); !margins.isNull())
            return margins;
    }
    return {};
}

QPoint keptInside(const QRect& frame, const QRect& area) {
    const auto kept = [](int start, int length, int areaStart, int areaLength) {
        // The maximum comes last, so the area's start wins. In an area from 0 to 1000, a start of
        // 900 and a length of 300 give 700; a length of 1200 gives 0.
        return std::max(std::min(start, areaStart + areaLength - length), areaStart);
    };
    return {kept(frame.x(), frame.width(), area.x(), area.width()),
            kept(frame.y(), frame.height(), area.y(), area.height())};
}

} // namespace keldra
