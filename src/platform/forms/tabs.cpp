#include "platform/forms/tabs.h"

#include "platform/forms/form.h"

#include <QScopedValueRollback>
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
    const QScopedValueRollback quiet(setByProgram_, true);
    QString caption = form().text("Tab_" + QString::number(count()), german);
    qt(*this).addTab(&page.widget(), caption.replace("_", " ").replace("&", "&&"));
    return *this;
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
