/*
 * Finds visual faults in a form by measuring its live widgets with Qt's own font and style
 * metrics. faultsOf walks the visible controls, collects the faults that each has by itself, and
 * then compares the area it draws on with those of the controls before it. shownText supplies the
 * captions that are measured on buttons and lists and quoted in the faults. Nothing here switches
 * a tab, so a caller has to bring each page to the front and ask again.
 */
#include "support/window_faults.h"

#include "shell/language.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <stdexcept>

namespace keldra::test {
namespace {

/// Fixed places may share an edge.
constexpr int toleratedOverlap = 3;

// Joins the texts of those listed kinds that the control is an instance of. The kinds should
// exclude one another, since a control that is two of them would give its text twice; one that is
// none of them gives an empty text.
template <typename... Kinds>
QString textOfAny(const Control& control) {
    QString text;
    const auto take = [&](const auto* kind) { text += kind ? kind->text() : QString(); };
    (take(dynamic_cast<const Kinds*>(&control)), ...);
    return text;
}

QStringList allTexts(const Control& control) {
    QStringList texts{shownText(control), control.widget().toolTip()};
    if (const auto* choice = dynamic_cast<const Choice*>(&control))
        texts << choice->texts();
    if (const auto* tabs = qobject_cast<QTabWidget*>(&control.widget())) {
        for (int index = 0; index < tabs->count(); ++index)
            texts << tabs->tabText(index);
    }
    // Each column needs a header item by now, as horizontalHeaderItem answers null for a column
    // without one.
    if (const auto* table = qobject_cast<QTableWidget*>(&control.widget())) {
        for (int index = 0; index < table->columnCount(); ++index)
            texts << table->horizontalHeaderItem(index)->text();
    }
    return texts;
}

/// The room that a line edit leaves for its text inside its frame and Qt's fixed margin of two pixels.
int textRoom(const QLineEdit& line) {
    QStyleOptionFrame option;
    option.initFrom(&line);
    // initFrom leaves the frame's width at zero, so it is filled in before the style is asked for
    // the contents.
    option.lineWidth = line.hasFrame() ? line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &line) : 0;
    const QRect contents = line.style()->subElementRect(QStyle::SE_LineEditContents, &option, &line);
    const QMargins margins = line.textMargins();
    // Both sides lose the two pixels: contents 100 wide without text margins leave 96.
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

bool isClipped(const QLabel& label) {
    const QRect room = label.contentsRect().adjusted(0, 0, -std::max(label.indent(), 0), 0);
    // With word wrap the text breaks at the room's width, so a text that is too long mostly shows
    // as too much height; without it, as too much width.
    const QRect needed =
        label.fontMetrics().boundingRect(room, label.wordWrap() ? Qt::TextWordWrap : 0, label.text().trimmed());
    const int lineSpare = label.fontMetrics().height() / 4; // the font's lines are taller than its letters
    // At a font height of 16, 4 pixels are forgiven: a text 36 high still passes in a room of 32.
    return needed.width() > room.width() || needed.height() - lineSpare > room.height();
}

bool isClipped(const Control& control) {
    const QWidget& widget = control.widget();
    const int textWidth = widget.fontMetrics().size(0, shownText(control).trimmed()).width();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) // a value can be of any length
        return label->frameShadow() != QFrame::Sunken && !label->text().isEmpty() && isClipped(*label);
    if (const auto* tabs = qobject_cast<const QTabWidget*>(&widget))
        return tabs->tabBar()->sizeHint().width() > tabs->width();
    if (dynamic_cast<const Frame*>(&control))
        return widget.minimumSizeHint().width() > widget.width();
    // The first kind that matches decides, so Button comes before the wider margin of Clickable: a
    // text of 40 pixels needs 46 on a button, but 60 on another clickable control.
    if (dynamic_cast<const Button*>(&control))
        return textWidth > 0 && textWidth + 6 > widget.width();
    if (dynamic_cast<const Clickable*>(&control))
        return textWidth > 0 && textWidth + 20 > widget.width();
    if (dynamic_cast<const List*>(&control))
        return textWidth + 24 > widget.width();
    return false;
}

/// Radio buttons are left out: Tab reaches the group, and the arrow keys its buttons.
bool takesInput(const Control& control) {
    return dynamic_cast<const Edit*>(&control) || dynamic_cast<const NumberField*>(&control) ||
           dynamic_cast<const IpAddressField*>(&control) || dynamic_cast<const Choice*>(&control) ||
           dynamic_cast<const CheckBox*>(&control) || dynamic_cast<const DatePicker*>(&control) ||
           dynamic_cast<const Grid*>(&control);
}

/// A control made of parts, such as an IP address, is reached by its first part.
bool reachableByTab(const QWidget& widget) {
    // Policies such as StrongFocus contain the TabFocus bit along with others, hence the mask
    // instead of a comparison.
    const auto takesTab = [](const QWidget* part) { return part->isEnabled() && (part->focusPolicy() & Qt::TabFocus); };
    return takesTab(&widget) || std::ranges::any_of(widget.findChildren<QWidget*>(), takesTab);
}

/// The part of a control that is drawn on: a plain label is often much wider than its text.
QRect inkOf(const Control& control) {
    const QWidget& widget = control.widget();
    QRect ink = widget.rect();
    const auto* label = qobject_cast<const QLabel*>(&widget);
    if (label && label->frameShape() == QFrame::NoFrame && label->pixmap().isNull())
        ink &= widget.fontMetrics().boundingRect(
            ink, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
    // Controls may have different parents, so their areas are comparable only in the window's
    // coordinates.
    return ink.translated(widget.mapTo(widget.window(), QPoint()));
}

QStringList ownFaults(const Control& control) {
    const QWidget& widget = control.widget();
    QStringList faults;
    if (allTexts(control).join(u' ').contains(MissingTextMarker))
        faults << "has a text that the language file lacks";
    if (isClipped(control))
        faults << "clips \"" + shownText(control) + '"';
    // One pixel too far to the right or bottom is let pass: in a form 200 wide, a control 100 wide
    // may start at 101, but not at 102.
    if (!widget.parentWidget()->rect().adjusted(0, 0, 1, 1).contains(widget.geometry()))
        faults << "reaches outside its form";
    if (dynamic_cast<const Button*>(&control) && shownText(control).isEmpty()) {
        if (widget.toolTip().isEmpty())
            faults << "is a picture without a tooltip";
        if (widget.accessibleName().isEmpty())
            faults << "is a picture without an accessible name";
    }
    if (takesInput(control) && widget.isEnabled() && !reachableByTab(widget))
        faults << "cannot be reached by Tab";
    return faults;
}

} // namespace

QString shownText(const Control& control) {
    if (dynamic_cast<const DatePicker*>(&control))
        return static_cast<const QAbstractSpinBox&>(control.widget()).text();
    return textOfAny<Label, Frame, Clickable, Edit, NumberField, IpAddressField, TextBox, Choice>(control);
}

bool holdsOthers(const Control& control) {
    return dynamic_cast<const Frame*>(&control) || dynamic_cast<const Tabs*>(&control);
}

bool showsWhole(const Control& control) {
    const QWidget& widget = control.widget();
    // This measures the label directly, so a sunken one is judged too, which the check for a whole
    // control exempts.
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return !isClipped(*label);
    // The control's widget may be a line edit itself or contain one; the first that exists
    // decides.
    for (const auto* line : {qobject_cast<const QLineEdit*>(&widget), widget.findChild<const QLineEdit*>()}) {
        if (line)
            return line->fontMetrics().horizontalAdvance(line->text()) <= textRoom(*line);
    }
    throw std::logic_error(control.name().toStdString() + " shows no text");
}

QStringList faultsOf(const Form& form) {
    QStringList faults;
    if (form.widget().windowTitle().contains(MissingTextMarker))
        faults << "the language file lacks the title";
    std::vector<std::pair<QString, QRect>> drawn;
    for (const auto& control : form.controls()) {
        // isVisible also takes the parents into account, so controls behind another tab are
        // skipped.
        if (!control->widget().isVisible())
            continue;
        for (const QString& fault : ownFaults(*control))
            faults << control->name() + u' ' + fault;
        if (holdsOthers(*control))
            continue;
        const QRect ink = inkOf(*control);
        // Each pair is compared once, and the fault is reported under the later control.
        for (const auto& [other, otherInk] : drawn) {
            const QRect shared = ink & otherInk;
            // The smaller side counts: a shared strip of 50 by 3 pixels passes, a corner of 4 by 4
            // does not.
            if (std::min(shared.width(), shared.height()) > toleratedOverlap)
                faults << control->name() + " overlaps " + other;
        }
        drawn.emplace_back(control->name(), ink);
    }
    return faults;
}

} // namespace keldra::test
