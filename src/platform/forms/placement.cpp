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
        window.winId();
        window.windowHandle()->setTransientParent(behind->windowHandle());
    }
}

QRect desktopBounds() {
    return QApplication::primaryScreen()->virtualGeometry();
}

} // namespace keldra
