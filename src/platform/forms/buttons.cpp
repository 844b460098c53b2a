/*
 * Puts a typed interface over Qt's push buttons, check boxes and radio buttons. Each control's
 * constructor creates the Qt widget, passes it down to the control base and sets the caption, and
 * clicks come back through wrapped handlers. A radio group adds its buttons to the form and keeps
 * Qt's button ids equal to the positions in its own list.
 */
#include "platform/forms/buttons.h"

#include "platform/forms/form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace keldra {
namespace {

QAbstractButton& qt(const Clickable& button) {
    return static_cast<QAbstractButton&>(button.widget());
}

} // namespace

QString Clickable::text() const {
    // Qt reads a single ampersand as a shortcut mark, so setText doubles it and this undoes that:
    // "Save & Close" is held as "Save && Close".
    return qt(*this).text().replace("&&", "&");
}

void Clickable::setText(const QString& text) {
    qt(*this).setText(QString(text).replace("&", "&&"));
}

void Clickable::addClickHandler(Handler handler) {
    // Unlike toggled, clicked stays silent when the program calls setChecked.
    QObject::connect(&qt(*this), &QAbstractButton::clicked, &context(), guarded(std::move(handler)));
}

Button::Button(Form& form, const QString& name, const QString& caption) : Declared(form, name, new QPushButton) {
    setText(caption);
}

Button& Button::icon(const QString& name, int size) {
    qt(*this).setIcon(iconNamed(name));
    qt(*this).setIconSize({size, size});
    return *this;
}

Button& Button::leftAligned() {
    widget().setStyleSheet("QPushButton { text-align: left; padding-left: 10px }");
    return *this;
}

Button& Button::byDefault() {
    static_cast<QPushButton&>(widget()).setDefault(true);
    return *this;
}

Button& Button::onClicked(Handler handler) {
    addClickHandler(notReentrant(std::move(handler)));
    return *this;
}

Button& Button::whileHeld(const std::function<void(bool)>& handler) {
    // Qt also emits released when the pointer is dragged off a held button, and pressed when it
    // returns, so one hold can give several pairs of calls.
    QObject::connect(&qt(*this), &QAbstractButton::pressed, &context(), guarded([handler] { handler(true); }));
    QObject::connect(&qt(*this), &QAbstractButton::released, &context(), guarded([handler] { handler(false); }));
    return *this;
}

CheckBox::CheckBox(Form& form, const QString& name, const QString& caption) : Declared(form, name, new QCheckBox) {
    setText(caption);
}

bool CheckBox::isChecked() const {
    return qt(*this).isChecked();
}

void CheckBox::setChecked(bool checked) {
    qt(*this).setChecked(checked);
}

CheckBox& CheckBox::onClicked(Handler handler) {
    // Not wrapped in notReentrant: the box has already changed its state by now, and a dropped
    // click would leave that change unnoticed.
    addClickHandler(std::move(handler));
    return *this;
}

RadioButton::RadioButton(Form& form, const QString& name, const QString& caption)
    : Declared(form, name, new QRadioButton) {
    setText(caption);
}

bool RadioButton::isChecked() const {
    return qt(*this).isChecked();
}

RadioGroup::RadioGroup(Form& form) : form_(form), group_(std::make_unique<QButtonGroup>()) {}

RadioGroup::~RadioGroup() = default;

RadioButton& RadioGroup::option(const QString& key, const QString& german) {
    return fixedOption(key, form_.text(key, german));
}

RadioButton& RadioGroup::fixedOption(const QString& name, const QString& caption) {
    RadioButton& button = form_.add<RadioButton>(name, caption);
    // The id is the list's size before the push below, so the first button gets 0. Without an
    // explicit id Qt would assign negative ones.
    group_->addButton(&qt(button), static_cast<int>(buttons_.size()));
    buttons_.push_back(&button);
    return button;
}

int RadioGroup::index() const {
    return group_->checkedId();
}

void RadioGroup::select(int index) {
    group_->setExclusive(false); // an exclusive group refuses to turn its last button off
    for (QAbstractButton* button : group_->buttons())
        button->setChecked(false);
    group_->setExclusive(true);
    // Qt finds no button for -1 or an index past the end, and all stay off.
    if (QAbstractButton* chosen = group_->button(index))
        chosen->setChecked(true);
}

void RadioGroup::setEnabled(bool enabled) {
    for (RadioButton* button : buttons_)
        button->setEnabled(enabled);
}

RadioGroup& RadioGroup::onChosen(Handler handler) {
    QObject::connect(group_.get(), &QButtonGroup::idClicked, withErrorTail(form_.name(), std::move(handler)));
    return *this;
}

} // namespace keldra
