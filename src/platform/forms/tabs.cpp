/*
 * Wraps a tab widget and tracks which page is shown and which was left. The constructor connects
 * to `currentChanged` first, and Qt calls slots in the order of connection, so handlers from
 * `onChanged` find both indexes up to date. Changes by program raise `setByProgram_`, which
 * silences those handlers while the indexes still follow.
 */
#include "platform/forms/tabs.h"

#include "platform/forms/form.h"
#include "platform/forms/look.h"

#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabWidget>

namespace keldra {
namespace {

QTabWidget& qt(const Tabs& tabs) {
    return static_cast<QTabWidget&>(tabs.widget());
}

} // namespace

Tabs::Tabs(Form& form, const QString& name) : Declared(form, name, new QTabWidget) {
    QObject::connect(&qt(*this), &QTabWidget::currentChanged, &context(),
                     [this](int index) { left_ = std::exchange(shown_, index); });
}

Tabs& Tabs::page(Page& page, const QString& german) {
    // The first page added becomes the current one, which emits `currentChanged`.
    const QScopedValueRollback quiet(setByProgram_, true);
    // The count is taken before the page is added, so the first key is "Tab_0".
    QString caption = form().text("Tab_" + QString::number(count()), german);
    // Qt reads a single "&" as the mark of a shortcut key, so "R&D" has to become "R&&D".
    qt(*this).addTab(&page.widget(), caption.replace("_", " ").replace("&", "&&"));
    return *this;
}

/// The pages place their controls themselves, so a page needs the room that its controls take.
void Tabs::letPagesScroll() {
    QTabWidget& strip = qt(*this);
    // A scroll area as first page shows that this was done before, so a repeated call changes
    // nothing.
    if (strip.count() == 0 || qobject_cast<QScrollArea*>(strip.widget(0)))
        return;
    const QScopedValueRollback quiet(setByProgram_, true);
    const int current = strip.currentIndex();
    // Removing and inserting tabs changes the current page, and the constructor's slot would
    // record each of these steps.
    const auto [shown, left] = std::pair(shown_, left_);
    for (int index = 0; index < strip.count(); ++index) {
        QWidget* page = strip.widget(index);
        QRect extent;
        for (const QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow())
                extent |= child->geometry();
        }
        const QString caption = strip.tabText(index);
        const bool enabled = strip.isTabEnabled(index);
        strip.removeTab(index);
        // `right()` is the last point inside: a child at 10 of width 100 has 109, and the page
        // gets 111, one point more than the child needs.
        page->setMinimumSize(extent.right() + 2, extent.bottom() + 2);
        QScrollArea* scroller = plainScrollArea(page);
        // The tab widget hides pages that are not current. From here on it shows and hides the
        // scroll area instead, so the page itself must be visible.
        page->show();
        strip.insertTab(index, scroller, caption);
        strip.setTabEnabled(index, enabled);
    }
    strip.setCurrentIndex(current);
    // Comes after `setCurrentIndex`, which can move both indexes once more.
    std::tie(shown_, left_) = std::tie(shown, left);
}

int Tabs::count() const {
    return qt(*this).count();
}

int Tabs::index() const {
    return qt(*this).currentIndex();
}

void Tabs::select(int index) {
    const QScopedValueRollback quiet(setByProgram_, true);
    qt(*this).setCurrentIndex(index);
}

void Tabs::setTabEnabled(int index, bool enabled) {
    // Disabling the current tab can make Qt turn to another one.
    const QScopedValueRollback quiet(setByProgram_, true);
    qt(*this).setTabEnabled(index, enabled);
}

Tabs& Tabs::onChanged(const std::function<void(int, int)>& handler) {
    QObject::connect(&qt(*this), &QTabWidget::currentChanged, &context(), guarded([this, handler] {
        if (!setByProgram_)
            handler(left_, shown_);
    }));
    return *this;
}

} // namespace keldra
