/*
 * Keeps the texts and values of a list in `Choice` and shows them in a drop-down or an open list
 * box. Changes by program pass through `setItems` and `select` to the virtual `showItems` and
 * `showSelection`; the selected index is held by the Qt widget alone, and `index` reads it back.
 * What the user does comes in through Qt's signals and event taps. `List` listens to `activated`,
 * which Qt emits only for the user, while `ListBox` needs `setByProgram_` to tell the two apart.
 */
#include "platform/forms/lists.h"

#include "platform/fields.h"
#include "platform/forms/event_tap.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStringListModel>

#include <numeric>

namespace keldra {
namespace {

class DropDown final : public QComboBox {
public:
    // The combo box is the model's parent and deletes it, so the reference holds as long as the
    // widget lives.
    DropDown() : items(*new QStringListModel(this)) {
        setModel(&items);
        setMaxVisibleItems(20);
        // By default a combo box also takes the focus from the wheel, which would defeat the focus
        // test in `wheelEvent`.
        setFocusPolicy(Qt::StrongFocus);
    }

    void showPopup() override {
        static_cast<QListView*>(view())->setUniformItemSizes(true);
        // Measured at each opening, since the items may have changed. A widest text of 150 and a
        // scroll bar of 14 give 150 + 14 + 12 = 176.
        view()->setMinimumWidth(widestText() + view()->verticalScrollBar()->sizeHint().width() + 12);
        // `exchange` answers the old value, so the tap is set at the first opening only; a second
        // one would notify every handler twice.
        if (!std::exchange(watchingPopup_, true))
            watchPopup();
        QComboBox::showPopup();
    }

    QStringListModel& items;
    std::vector<std::function<void()>> closedUp;

private:
    int widestText() const {
        int widest = 0;
        for (const QString& text : items.stringList())
            widest = std::max(widest, fontMetrics().horizontalAdvance(text));
        return widest;
    }

    void watchPopup() {
        // The view's window is the pop-up itself. The tap reads `closedUp` when the event comes,
        // so handlers added after the first opening are called too.
        tapEvents(*view()->window(), *this, [this](QEvent& event) {
            if (event.type() == QEvent::Hide)
                std::ranges::for_each(closedUp, [](const auto& notify) { notify(); });
            return false;
        });
    }

    // Scrolling past a list must not change a setting unnoticed.
    void wheelEvent(QWheelEvent* event) override { hasFocus() ? QComboBox::wheelEvent(event) : event->ignore(); }

    bool watchingPopup_ = false;
};

DropDown& qt(const List& list) {
    return static_cast<DropDown&>(list.widget());
}

QListWidget& qt(const ListBox& box) {
    return static_cast<QListWidget&>(box.widget());
}

bool movesSelection(const QEvent& event) {
    const int key = pressedKey(event);
    if (key == 0)
        return event.type() == QEvent::Wheel;
    const auto& press = static_cast<const QKeyEvent&>(event);
    // Qt's key codes run from Home over End and the arrows to Page Down, so one range covers them
    // all. Alt+Down is let through because it opens the list.
    if (key >= Qt::Key_Home && key <= Qt::Key_PageDown)
        return !press.modifiers().testFlag(Qt::AltModifier) || (key != Qt::Key_Up && key != Qt::Key_Down);
    // Printable text would start type-ahead. Space is let through because it opens the list, and
    // so is Tab, whose text is not printable.
    return key != Qt::Key_Space && !press.text().isEmpty() && press.text().front().isPrint();
}

} // namespace

void Choice::setItems(const QStringList& texts) {
    std::vector<int> indexes(texts.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    setItems(texts, std::move(indexes));
}

void Choice::setItems(const QStringList& texts, std::vector<int> values) {
    // One index serves both lists, so their lengths must agree. The check exists in debug builds
    // only.
    Q_ASSERT(texts.size() == std::ssize(values));
    texts_ = texts;
    values_ = std::move(values);
    showItems(texts_);
    // Comes after the items, so that no earlier index carries over to the new ones.
    showSelection(NoSelection);
}

void Choice::replaceItems(const QStringList& texts) {
    // Read first, because `setItems` clears the selection. With index 4 selected, three new texts
    // leave nothing selected. Values given before are replaced by the indexes.
    const int selected = index();
    setItems(texts);
    select(selected);
}

void Choice::select(int index) {
    showSelection(isIndexOf(texts_, index) ? index : NoSelection);
}

int Choice::find(const QString& text) const {
    const QString wanted = trimBlanks(text);
    // The whole list is searched for an exact match before case is ignored: among "ab" and "AB",
    // the text "AB" finds index 1, while "Ab" finds index 0.
    for (const auto sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (int index = 0; index < count(); ++index) {
            if (trimBlanks(texts_[index]).compare(wanted, sensitivity) == 0)
                return index;
        }
    }
    return NoSelection;
}

bool Choice::selectText(const QString& text) {
    select(find(text));
    return index() != NoSelection;
}

std::optional<int> Choice::value() const {
    return entryAt(values_, index());
}

void Choice::selectValue(int value) {
    select(indexOf(values_, value));
}

List::List(Form& form, const QString& name) : Declared(form, name, new DropDown) {}

int List::index() const {
    return qt(*this).currentIndex();
}

void List::showStored(int value) {
    // This leaves nothing selected for an unknown value, which is what the test below looks for.
    // In an empty list `select(0)` finds no item either, so the selection stays empty.
    selectValue(value);
    if (unknownSelectsFirst_ && index() == NoSelection)
        select(0);
}

List& List::onlyByDropDown() {
    tapEvents(widget(), context(), movesSelection);
    return *this;
}

List& List::onChosen(Handler handler) {
    QObject::connect(&qt(*this), &QComboBox::activated, &context(), guarded(std::move(handler)));
    return *this;
}

List& List::onClosedUp(Handler handler) {
    // Qt hides the pop-up before it takes the picked index, so the handler has to wait its turn.
    qt(*this).closedUp.emplace_back([context = QPointer(&context()), handler = guarded(std::move(handler))] {
        // The context may be gone when the pop-up hides. If it goes later, before the queued call
        // has its turn, Qt drops the call.
        if (context)
            QMetaObject::invokeMethod(context, handler, Qt::QueuedConnection);
    });
    return *this;
}

void List::showItems(const QStringList& texts) {
    qt(*this).items.setStringList(texts);
}

void List::showSelection(int index) {
    qt(*this).setCurrentIndex(index);
}

ListBox::ListBox(Form& form, const QString& name) : Declared(form, name, new QListWidget) {
    qt(*this).setUniformItemSizes(true);
}

int ListBox::index() const {
    // The current row is not asked, since in Qt an item can be current without being selected.
    const QModelIndexList selected = qt(*this).selectionModel()->selectedIndexes();
    return selected.isEmpty() ? NoSelection : selected.front().row();
}

ListBox& ListBox::onChosen(Handler handler) {
    QObject::connect(&qt(*this), &QListWidget::itemSelectionChanged, &context(), guarded([this, handler] {
        if (!setByProgram_)
            handler();
    }));
    return *this;
}

ListBox& ListBox::onDoubleClicked(Handler handler) {
    QObject::connect(&qt(*this), &QListWidget::doubleClicked, &context(), guarded(notReentrant(std::move(handler))));
    return *this;
}

void ListBox::showItems(const QStringList& texts) {
    // Emptying the list can change the selection and so emit the signal that `onChosen` listens
    // to. The rollback restores the earlier value on every way out.
    const QScopedValueRollback quiet(setByProgram_, true);
    qt(*this).clear();
    qt(*this).addItems(texts);
}

void ListBox::showSelection(int index) {
    const QScopedValueRollback quiet(setByProgram_, true);
    // Row -1 has no item, so this command then only clears, and `NoSelection` needs no case of its
    // own.
    qt(*this).setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

} // namespace keldra
