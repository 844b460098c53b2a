#include "support/window_driver.h"

#include "platform/clock.h"
#include "platform/forms/placement.h"
#include "shell/language.h"
#include "support/window_faults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace keldra::test {
namespace {

[[noreturn]] void giveUp(const QString& reason) {
    throw std::logic_error(reason.toStdString());
}

/// Lets queued handlers run, and those that they queue.
void settle() {
    UT_DOEVENTS();
    UT_DOEVENTS();
}

std::vector<const Form*> formsWithin(const Form& form) {
    std::vector<const Form*> forms{&form};
    for (const Page* page : form.pages())
        std::ranges::copy(formsWithin(*page), std::back_inserter(forms));
    return forms;
}

template <typename T>
T& as(QWidget& widget) {
    if (auto* typed = qobject_cast<T*>(&widget))
        return *typed;
    giveUp(widget.objectName() + " is no " + T::staticMetaObject.className());
}

void clickTab(QTabWidget& tabs, int index) {
    if (!tabs.isEnabled() || !tabs.isTabEnabled(index))
        giveUp(QString("Tab %1 of %2 cannot be chosen").arg(index).arg(tabs.objectName()));
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(index).center());
    settle();
}

void bringToFront(QWidget& widget) {
    if (widget.isWindow())
        return;
    bringToFront(*widget.parentWidget());
    auto* tabs = qobject_cast<QTabWidget*>(widget.parentWidget()->parentWidget());
    if (tabs && tabs->indexOf(&widget) >= 0 && tabs->currentWidget() != &widget)
        clickTab(*tabs, tabs->indexOf(&widget));
}

void visitTabs(const QWidget& view, const std::function<void()>& visit) {
    const auto strips = view.findChildren<QTabWidget*>();
    const auto strip = std::ranges::find_if(strips, &QWidget::isVisible);
    if (strip == strips.end())
        return visit();
    for (int index = 0; index < (*strip)->count(); ++index) {
        if ((*strip)->isTabEnabled(index)) {
            clickTab(**strip, index);
            visitTabs(*(*strip)->currentWidget(), visit);
        }
    }
    clickTab(**strip, 0);
}

QPoint clickPoint(const QWidget& widget) {
    const bool hasIndicator = widget.inherits("QCheckBox") || widget.inherits("QRadioButton");
    return hasIndicator ? QPoint(6, widget.height() / 2) : widget.rect().center();
}

void clickItem(QAbstractItemView& view, int row, int column) {
    const QModelIndex item = view.model()->index(row, column);
    if (!item.isValid())
        giveUp(QString("%1 has no item %2, %3").arg(view.objectName()).arg(row).arg(column));
    view.scrollTo(item);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(item).center());
    settle();
}

void pickFromPopup(QComboBox& list, int index) {
    if (index < 0 || index >= list.count())
        giveUp(QString("%1 has no such item").arg(list.objectName()));
    if (!list.view()->isVisible())
        list.showPopup();
    list.view()->setCurrentIndex(list.model()->index(index, 0));
    QTest::keyClick(list.view(), Qt::Key_Return);
    settle();
}

/// The scroll areas around the widget, the innermost first: the window's own, where its content does not fit on the
/// screen, and that of a page, where only the page scrolls.
std::vector<QScrollArea*> scrollersAround(const QWidget& widget) {
    std::vector<QScrollArea*> scrollers;
    if (widget.isWindow())
        return scrollers;
    for (QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* scroller = qobject_cast<QScrollArea*>(parent))
            scrollers.push_back(scroller);
        if (parent->isWindow())
            break;
    }
    return scrollers;
}

/// Scrolls the whole of the widget into view, where Qt's own call would show only a field's caret.
void reveal(const QWidget& widget) {
    for (QScrollArea* scroller : scrollersAround(widget)) {
        const QPoint center = widget.mapTo(scroller->widget(), widget.rect().center());
        scroller->ensureVisible(center.x(), center.y(), widget.width() / 2 + 1, widget.height() / 2 + 1);
    }
}

QRect onScreen(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint()), widget.size()};
}

/// Scrolls the widget into view, and tells whether it is then inside the area and the window. A widget larger than the
/// view is seen in parts, so it has to lie within what scrolls.
bool isWithinReach(const QWidget& widget, const QRect& area) {
    const std::vector<QScrollArea*> scrollers = scrollersAround(widget);
    QRect shown = area & onScreen(*widget.window());
    for (const QScrollArea* scroller : scrollers)
        shown &= onScreen(*scroller->viewport());
    if (widget.width() > shown.width() || widget.height() > shown.height()) {
        const QWidget& content = scrollers.empty() ? *widget.window() : *scrollers.front()->widget();
        return content.rect().contains(QRect(widget.mapTo(&content, QPoint()), widget.size()));
    }
    reveal(widget);
    return shown.contains(onScreen(widget));
}

QMenu& openMenu(const QWidget& window) {
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        if (menu->isVisible())
            return *menu;
    }
    giveUp("No menu is open");
}

} // namespace

WindowDriver::WindowDriver(TopLevelWindow& window) : WindowDriver(window, window) {
    if (!window.isOpen())
        window.open();
    activate();
}

void WindowDriver::activate() const {
    if (window_.isOpen() && !window_.widget().isActiveWindow()) {
        window_.widget().activateWindow();
        settle();
    }
}

WindowDriver WindowDriver::page(const QString& name) const {
    for (const Form* form : formsWithin(window_)) {
        if (form->name() == name) {
            bringToFront(form->widget());
            return {window_, *form};
        }
    }
    giveUp("There is no page " + name);
}

Control& WindowDriver::control(const QString& name) const {
    std::vector<const Form*> forms = formsWithin(form_);
    std::ranges::stable_partition(forms, [](const Form* form) { return form->widget().isVisible(); });
    for (const Form* form : forms) {
        for (const auto& control : form->controls()) {
            if (control->name().compare(name, Qt::CaseInsensitive) == 0)
                return *control;
        }
    }
    giveUp(form_.name() + " has no control " + name);
}

QWidget& WindowDriver::reachable(const QString& name) const {
    if (!isShown(name) || !isEnabled(name))
        giveUp(name + (isShown(name) ? " is disabled" : " is not on the screen"));
    activate();
    QWidget& widget = control(name).widget();
    reveal(widget);
    return widget;
}

QString WindowDriver::text(const QString& name) const {
    return shownText(control(name));
}

bool WindowDriver::isChecked(const QString& name) const {
    return as<QAbstractButton>(control(name).widget()).isChecked();
}

bool WindowDriver::isShown(const QString& name) const {
    return control(name).widget().isVisible();
}

bool WindowDriver::isEnabled(const QString& name) const {
    return control(name).widget().isEnabled();
}

void WindowDriver::click(const QString& name) const {
    QWidget& widget = reachable(name);
    if (widget.focusPolicy() & Qt::ClickFocus)
        widget.setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, clickPoint(widget));
    settle();
}

void WindowDriver::doubleClick(const QString& name) const {
    QWidget& widget = reachable(name);
    if (auto* box = qobject_cast<QListWidget*>(&widget))
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, box->visualRect(box->currentIndex()).center());
    else
        QTest::mouseDClick(&widget, Qt::LeftButton);
    settle();
}

void WindowDriver::type(const QString& name, const QString& text) const {
    focus(name);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    typeOn(text);
}

void WindowDriver::typeOn(const QString& text) const {
    for (const QChar character : text) {
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, window_.widget().focusWidget(), key, character, {});
    }
    settle();
}

void WindowDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    QWidget* focused = window_.widget().focusWidget();
    QTest::keyClick(focused ? focused : &window_.widget(), key, modifiers);
    settle();
}

void WindowDriver::focus(const QString& name) const {
    reachable(name).setFocus(Qt::TabFocusReason);
    settle();
}

void WindowDriver::turnWheel(const QString& name) const {
    QWidget& widget = reachable(name);
    const QPoint center = widget.rect().center();
    QWheelEvent notchDown(center, widget.mapToGlobal(center), {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &notchDown);
    settle();
}

void WindowDriver::choose(const QString& name, int index) const {
    focus(name);
    if (auto* box = qobject_cast<QListWidget*>(&reachable(name)))
        clickItem(*box, index, 0);
    else
        pickFromPopup(as<QComboBox>(reachable(name)), index);
}

void WindowDriver::choose(const QString& name, const QString& text) const {
    choose(name, find<Choice>(name).find(text));
}

void WindowDriver::dropDownAndCancel(const QString& name) const {
    auto& list = as<QComboBox>(reachable(name));
    list.showPopup();
    QTest::keyClick(list.view(), Qt::Key_Escape);
    settle();
}

void WindowDriver::selectTab(const QString& name, int index) const {
    clickTab(as<QTabWidget>(reachable(name)), index);
}

QStringList WindowDriver::menuTexts() const {
    QStringList texts;
    for (const QAction* action : openMenu(window_.widget()).actions())
        texts << action->text();
    return texts;
}

void WindowDriver::chooseFromMenu(int command) const {
    QMenu& menu = openMenu(window_.widget());
    for (QAction* action : menu.actions()) {
        if (action->data() == command) {
            menu.setActiveAction(action);
            QTest::keyClick(&menu, Qt::Key_Return);
            return settle();
        }
    }
    giveUp(QString("The menu has no command %1").arg(command));
}

QString WindowDriver::rowNumber(const QString& grid, int row) const {
    return as<QTableWidget>(control(grid).widget()).model()->headerData(row, Qt::Vertical).toString();
}

void WindowDriver::clickCell(const QString& grid, int row, int column) const {
    focus(grid);
    clickItem(as<QTableWidget>(reachable(grid)), row, column);
}

void WindowDriver::typeInCell(const QString& grid, int row, int column, const QString& text) const {
    clickCell(grid, row, column);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    typeOn(text);
}

void WindowDriver::chooseInCell(const QString& grid, int row, int column, const QString& text) const {
    clickCell(grid, row, column);
    auto* list = qobject_cast<QComboBox*>(as<QTableWidget>(reachable(grid)).cellWidget(row, column));
    if (!list)
        giveUp("The cell has no list");
    pickFromPopup(*list, list->findText(text));
}

void WindowDriver::closeFrame() const {
    window_.widget().close();
    settle();
}

QStringList WindowDriver::outOfReach() const {
    const QWidget& window = window_.widget();
    const QRect area = freeAreaAt(window.frameGeometry().center());
    QStringList faults;
    if (!area.contains(window.frameGeometry()))
        faults << window_.name() + " reaches outside the screen";
    visitAllTabs([&] {
        for (const Form* form : formsWithin(window_)) {
            for (const auto& control : form->controls()) {
                if (!holdsOthers(*control) && control->widget().isVisible() && !isWithinReach(control->widget(), area))
                    faults << QString("%1 (%2 × %3) cannot be brought onto the screen")
                                  .arg(control->name())
                                  .arg(control->widget().width())
                                  .arg(control->widget().height());
            }
        }
    });
    return faults;
}

QStringList WindowDriver::outOfSteadyView(const QStringList& names) const {
    constexpr int buttonHeight = 46;
    const QWidget& window = window_.widget();
    const QRect shown = freeAreaAt(window.frameGeometry().center()) & onScreen(window);
    QStringList faults;
    visitAllTabs([&] {
        for (QScrollArea* scroller : window.findChildren<QScrollArea*>()) {
            for (QScrollBar* bar : {scroller->verticalScrollBar(), scroller->horizontalScrollBar()}) {
                if (scroller->isVisible() && bar->maximum() > 0 && bar->maximum() < buttonHeight)
                    faults << QString("a scroll bar hides %1 px").arg(bar->maximum());
                bar->setValue(bar->maximum());
            }
        }
        for (const QString& name : names) {
            const QWidget& widget = control(name).widget();
            if (!scrollersAround(widget).empty() || !shown.contains(onScreen(widget)))
                faults << name;
        }
    });
    faults.removeDuplicates();
    return faults;
}

void WindowDriver::visitAllTabs(const std::function<void()>& visit) const {
    visitTabs(form_.widget(), visit);
}

void WindowDriver::inspect(const QString& pictureSuffix) const {
    settle();
    visitAllTabs([&] {
        std::vector<const Form*> inFront = formsWithin(window_);
        std::erase_if(inFront, [](const Form* form) { return !form->widget().isVisible(); });
        for (const Form* form : inFront) {
            for (const QString& fault : faultsOf(*form))
                ADD_FAILURE() << form->name().toStdString() << ": " << fault.toStdString();
        }
        if (const QString folder = qEnvironmentVariable("KELDRA_PICTURES"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            window_.widget().grab().save(folder + u'/' + inFront.back()->name() + pictureSuffix + '-' +
                                         CurrentLanguage().toLower() + ".png");
        }
    });
    expectWithinReachOnTheSmallestScreen();
}

/// Moves the window onto the smallest screen, a laptop's, where it fits itself anew, and back again.
void WindowDriver::expectWithinReachOnTheSmallestScreen() const {
    QWidget& window = window_.widget();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QScreen* smallest = *std::ranges::min_element(screens, {}, [](const QScreen* screen) {
        return screen->availableGeometry().width() * screen->availableGeometry().height();
    });
    const QRect area = smallest->availableGeometry();
    if (area.contains(window.frameGeometry().center()))
        return;
    const QPoint before = window.pos();
    window.move(area.topLeft());
    settle();
    for (const QString& fault : outOfReach())
        ADD_FAILURE() << smallest->name().toStdString() << ": " << fault.toStdString();
    window.move(before);
    settle();
}

} // namespace keldra::test
