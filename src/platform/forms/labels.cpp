/*
 * Labels, captioned frames and progress bars over their Qt widgets. Two widget subclasses do their
 * own painting: one breaks a frame's line for its caption, the other draws a thin line around a
 * label. The `qt` helpers turn a control's widget back into the type that its constructor created,
 * and the setters work through them.
 */
#include "platform/forms/labels.h"

#include "platform/forms/layout.h"
#include "platform/text.h"

#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QProgressBar>

#include <algorithm>
#include <cmath>

namespace keldra {
namespace {

/// A group box with its caption on the line, which leaves more room inside than the style's own.
class CaptionedFrame final : public QGroupBox {
public:
    static constexpr int captionIndent = 8;
    static constexpr int captionMargin = 3;

    QSize minimumSizeHint() const override {
        // A caption 40 pixels wide gives a rectangle of 46 from 8 to 53, and so a least width of
        // 61. A layout inside can only enlarge this.
        const QSize caption(captionRect().right() + captionIndent, captionRect().height());
        return layout() ? caption.expandedTo(layout()->totalMinimumSize()) : caption;
    }

private:
    QRect captionRect() const {
        // Without a title the width is 0, so nothing is cut out of the line.
        const int width =
            title().isEmpty() ? 0 : fontMetrics().horizontalAdvance(title().trimmed()) + 2 * captionMargin;
        return {captionIndent, 0, width, fontMetrics().height()};
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawText(captionRect(), Qt::AlignCenter, title().trimmed());
        // Leaves the caption's rectangle out of the drawing area, so the line stops on both sides
        // of the text. It must follow `drawText`, which would otherwise be clipped away.
        painter.setClipRegion(QRegion(rect()) - captionRect());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(190, 194, 200));
        const int lineY = captionRect().height() / 2;
        // The half pixels put the one-pixel line on pixel centres, which keeps its straight parts
        // sharp under antialiasing.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, lineY + 0.5, -0.5, -0.5), 3, 3);
    }
};

/// A label that draws its own frame, whole at every scale.
class FramedLabel final : public QLabel {
public:
    enum class Line { None, Sunken, Box };

    void setLine(Line line) {
        line_ = line;
        setFrameStyle(QFrame::NoFrame);
        // One pixel on each side keeps the contents off the line that `paintEvent` draws.
        setContentsMargins(line == Line::None ? QMargins() : QMargins(1, 1, 1, 1));
        update();
    }

private:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (line_ == Line::None)
            return;
        QPainter painter(this);
        drawWholeFrame(painter, *this, line_ == Line::Box ? palette().color(foregroundRole()) : sunkenLineColor(*this));
    }

    Line line_ = Line::None;
};

QLabel& qt(const Label& label) {
    return static_cast<QLabel&>(label.widget());
}

QGroupBox& qt(const Frame& frame) {
    return static_cast<QGroupBox&>(frame.widget());
}

QProgressBar& qt(const ProgressBar& bar) {
    return static_cast<QProgressBar&>(bar.widget());
}

} // namespace

Label::Label(Form& form, const QString& name, const QString& text) : Declared(form, name, new FramedLabel) {
    qt(*this).setTextFormat(Qt::PlainText); // texts come from loggers and files, and must not be taken for markup
    setText(text);
}

QString Label::text() const {
    return qt(*this).text();
}

void Label::setText(const QString& text) {
    qt(*this).setText(text);
}

void Label::setNumber(double value, int decimals) {
    const QLabel& label = qt(*this);
    // An indent below 0 is Qt's sign for an automatic one and counts as 0 here. Contents 100 wide
    // with an indent of 2 and no margin leave 98.
    const int room = label.contentsRect().width() - 2 * label.margin() - std::max(label.indent(), 0);
    const auto fits = [&](const QString& text) { return label.fontMetrics().horizontalAdvance(text) <= room; };
    // A value that the decimals would round to nought goes into powers of ten, so that it never reads as 0.
    const bool vanishes = value != 0 && std::abs(value) < 0.5 * std::pow(10.0, -decimals);
    // With 2 decimals this tries 2, 1 and 0 and takes the first text that fits. A vanishing value
    // skips the loop.
    for (int shown = decimals; shown >= 0 && !vanishes; --shown) {
        if (const QString text = formatFixed(value, shown); fits(text))
            return setText(text);
    }
    QString text;
    // 0.004 with 2 decimals lies below the limit of 0.005 and starts here as 4.00e-03. If nothing
    // fits, the last and shortest text is shown anyway.
    for (int shown = decimals; shown >= 0; --shown) {
        text = QString::number(value, 'e', shown);
        if (fits(text))
            break;
    }
    setText(text);
}

Label& Label::sunken() {
    static_cast<FramedLabel&>(widget()).setLine(FramedLabel::Line::Sunken);
    qt(*this).setIndent(2);
    return *this;
}

Label& Label::bordered() {
    static_cast<FramedLabel&>(widget()).setLine(FramedLabel::Line::Box);
    qt(*this).setIndent(0);
    return *this;
}

Label& Label::centered() {
    qt(*this).setAlignment(Qt::AlignCenter);
    return *this;
}

Label& Label::rightAligned() {
    qt(*this).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return *this;
}

Label& Label::wrapped() {
    qt(*this).setWordWrap(true);
    // Replaces only the vertical part of the alignment. `centered` and `rightAligned` set both
    // parts, so they must be called before this to keep the text at the top.
    qt(*this).setAlignment((qt(*this).alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    return *this;
}

Label& Label::icon(const QString& name, int width, int height) {
    // The device pixel ratio gives a picture with enough pixels for a scaled screen.
    qt(*this).setPixmap(iconNamed(name).pixmap(QSize(width, height), widget().devicePixelRatio()));
    return centered();
}

Label& Label::onClicked(Handler handler) {
    widget().setCursor(Qt::PointingHandCursor);
    addMouseHandler(QEvent::MouseButtonRelease, std::move(handler));
    return *this;
}

Label& Label::onDoubleClicked(Handler handler) {
    addMouseHandler(QEvent::MouseButtonDblClick, std::move(handler));
    return *this;
}

Frame::Frame(Form& form, const QString& name, const QString& caption) : Declared(form, name, new CaptionedFrame) {
    // A new widget lies above its older siblings, so a frame declared after its controls would
    // otherwise cover them and take their clicks.
    widget().lower();
    setText(caption);
}

QString Frame::text() const {
    return qt(*this).title();
}

void Frame::setText(const QString& caption) {
    qt(*this).setTitle(caption);
}

Frame& Frame::around(const Layout& layout) {
    // Goes first, because the loop reaches only widgets that are already children of the frame.
    layout.installOn(widget(), 7);
    // The frame's font is that of its caption only.
    for (QWidget* inside : widget().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A control with a font of its own keeps it; the others would inherit the caption's.
        if (!inside->testAttribute(Qt::WA_SetFont))
            inside->setFont(interfaceFont(8));
    }
    return *this;
}

ProgressBar::ProgressBar(Form& form, const QString& name) : Declared(form, name, new QProgressBar) {
    qt(*this).setTextVisible(false);
    // A new QProgressBar stands at -1, its reset state, until it is given a value.
    setPosition(0);
}

void ProgressBar::setRange(int first, int last) {
    // Qt resets the bar when its value lies outside the new range, so set the position after the
    // range.
    qt(*this).setRange(first, last);
}

void ProgressBar::setPosition(int position) {
    // Qt ignores a value outside the range. Clamped, 130 in a range of 0 to 100 shows a full bar
    // instead of leaving the old position.
    qt(*this).setValue(std::clamp(position, qt(*this).minimum(), qt(*this).maximum()));
}

int ProgressBar::position() const {
    return qt(*this).value();
}

} // namespace keldra
