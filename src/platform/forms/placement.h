#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace keldra {

/// The top left corner of a window right of its reference; on a narrow desktop that is the desktop's corner.
QPoint positionBeside(const QRect& reference, int desktopWidth);

/// The top left corner of a window centred on its reference, but never left of or above the desktop.
QPoint positionCentered(const QRect& reference, const QSize& size);

/// The frame of the widget's window; for `nullptr` that of the active window, else the desktop.
QRect windowFrameOf(const QWidget* widget);

/// Tells the desktop that the window belongs to that of the owner; for `nullptr`, to the active window.
void keepInFrontOf(QWidget& window, const QWidget* owner);

QRect desktopBounds();

/// The free area (without panels) of the screen that holds the point, else of the primary screen.
QRect freeAreaAt(QPoint point);

/// The frame that the desktop draws around a window, taken from one on the screen where this one has none yet.
QMargins frameMarginsOf(const QWidget& window, const QWidget* owner);

/// The top left corner of the frame, moved as little as needed to lie inside the area; a frame larger than the area
/// starts at its top left corner.
QPoint keptInside(const QRect& frame, const QRect& area);

} // namespace keldra
