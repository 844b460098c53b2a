#pragma once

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

} // namespace keldra
