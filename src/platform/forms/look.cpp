/*
 * Sets the style, palette, font and window icon of the whole application in `applyLook`, and gives
 * windows helpers for frames, colours, fonts, icons and the cursor. `CompactStyle` wraps Fusion,
 * answers a few questions itself and passes the rest on. `iconNamed` and `interfaceFont` serve
 * both the application-wide settings and single controls.
 */
#include "platform/forms/look.h"

#include "platform/forms/event_tap.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QScrollArea>
#include <QWidget>

namespace keldra {
namespace {

/// Fusion, made as compact as the fixed positions of our windows need it.
class CompactStyle final : public QProxyStyle {
public:
    CompactStyle() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        // With the first hint on, a combo box opens its list like a menu and ignores
        // `setMaxVisibleItems`, on which the drop-down lists rely.
        if (hint == SH_ComboBox_Popup || hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return false;
        return QProxyStyle::styleHint(hint, option, widget, result);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        switch (icon) {
        case SP_MessageBoxInformation: return iconNamed("info");
        case SP_MessageBoxQuestion: return iconNamed("help");
        case SP_MessageBoxWarning: return iconNamed("warning");
        case SP_MessageBoxCritical: return iconNamed("cancel");
        default: return QProxyStyle::standardIcon(icon, option, widget);
        }
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
        case PM_TabBarTabVSpace: return 8;
        case PM_TabBarTabHSpace: return 14;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// Many controls have colours of their own, so the desktop's palette, which may be dark, cannot be followed.
QPalette lightPalette() {
    const QColor face(240, 240, 240);
    // Qt derives the other roles from these two colours, so the calls below have to follow to
    // replace some of them.
    QPalette palette(face, face);
    palette.setColor(QPalette::Highlight, QColor(28, 100, 170));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(246, 248, 251));
    // A disabled field takes the colour of the window around it.
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(115, 115, 115));
    return palette;
}

} // namespace

void applyLook() {
    // The application takes ownership of the style.
    QApplication::setStyle(new CompactStyle);
    QApplication::setPalette(lightPalette());
    QApplication::setFont(interfaceFont(8));
    QApplication::setWindowIcon(iconNamed("app"));
    // Otherwise Qt would end the program when the last window closes, even if another is about to
    // open.
    QApplication::setQuitOnLastWindowClosed(false);
    // The flag is read at each event, so a change takes effect at once.
    tapEvents(*qApp, *qApp, [](QEvent& event) { return event.type() == QEvent::Wheel && !MouseWheelEnabled; });
}

void drawWholeFrame(QPainter& painter, const QWidget& widget, const QColor& color) {
    const int width = widget.width(), height = widget.height();
    painter.fillRect(QRect(0, 0, width, 1), color);
    painter.fillRect(QRect(0, height - 1, width, 1), color);
    painter.fillRect(QRect(0, 0, 1, height), color);
    painter.fillRect(QRect(width - 1, 0, 1, height), color);
}

QColor sunkenLineColor(const QWidget& widget) {
    // A factor of 140 divides the brightness by 1.4: a window of 240 gives a line of about 171.
    return widget.palette().color(QPalette::Window).darker(140);
}

QScrollArea* plainScrollArea(QWidget* content, QWidget* parent) {
    auto* scroller = new QScrollArea(parent);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    // The content grows with the view but never below its minimum size, so a caller that wants it
    // to scroll has to set that minimum.
    scroller->setWidgetResizable(true);
    // The scroll area becomes the content's parent and owner.
    scroller->setWidget(content);
    return scroller;
}

QColor toQColor(Rgb color) {
    return {color.red, color.green, color.blue};
}

QFont interfaceFont(int points, Weight weight) {
    QFont font("Open Sans");
    // A size in pixels does not depend on the resolution the screen reports. 8 points give 8 × 96
    // / 72 = 10.67, rounded to 11.
    font.setPixelSize(qRound(points * 96.0 / 72));
    font.setBold(weight == Weight::Bold);
    // Unhinted widths scale evenly, so a caption that fits at 100 % fits at every screen scale.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QIcon iconNamed(const QString& name) {
    const QString path = ":/icons/" + name + ".svg";
    // A missing file is only reported; the caller still gets an icon, which shows nothing.
    if (!QFile::exists(path))
        qWarning("Missing icon: %s", qUtf8Printable(name));
    return QIcon(path);
}

CursorOverride::CursorOverride(Qt::CursorShape shape) {
    // Qt keeps a stack of these shapes, so each call needs its own restore. Nested objects bring
    // back the outer shape, and a copy would restore once too often.
    QApplication::setOverrideCursor(shape);
}

CursorOverride::~CursorOverride() {
    QApplication::restoreOverrideCursor();
}

} // namespace keldra
