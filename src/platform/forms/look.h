#pragma once

#include <QString>

#include <cstdint>

class QColor;
class QFont;
class QIcon;
class QPainter;
class QScrollArea;
class QWidget;

namespace keldra {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

enum class Weight { Normal, Bold };

/// Gives the application its style, colours and font. Call it once, before the first window.
void applyLook();

QColor toQColor(Rgb color);
/// Draws a line of one point along each edge of the widget. At a scale such as 125 % a widget can begin between two
/// pixels of the screen, and Qt clips it to whole pixels: a line of one pixel at its edge then falls outside, while a
/// line of one point always covers a whole pixel inside.
void drawWholeFrame(QPainter& painter, const QWidget& widget, const QColor& color);
/// The line around sunken fields.
QColor sunkenLineColor(const QWidget& widget);
/// A scroll area around the content, without a frame or a focus of its own, since the keys belong to the controls; the
/// content fills it where it has room.
QScrollArea* plainScrollArea(QWidget* content, QWidget* parent = nullptr);
/// The interface font; ordinary controls have 8 points.
QFont interfaceFont(int points, Weight weight = Weight::Normal);
/// The icon resources/icons/<name>.svg.
QIcon iconNamed(const QString& name);

/// Gives the mouse cursor a shape in every window while it lives.
class CursorOverride {
public:
    explicit CursorOverride(Qt::CursorShape shape);
    CursorOverride(const CursorOverride&) = delete;
    CursorOverride& operator=(const CursorOverride&) = delete;
    ~CursorOverride();
};

struct BusyCursor : CursorOverride {
    BusyCursor() : CursorOverride(Qt::BusyCursor) {}
};

/// When false the mouse wheel does nothing in any window.
inline bool MouseWheelEnabled = true;

} // namespace keldra
