/*
 * Builds a window or page around one QWidget. The factory methods go through `add`, which hands
 * each new control this form, keeps it and returns a reference for further setup. Captions with a
 * language key pass through `text`. A page sends translation and help on to its host, so nested
 * pages end at the outermost form.
 */
#include "platform/forms/form.h"

#include "platform/forms/event_tap.h"

#include <QEvent>
#include <QWidget>

namespace keldra {

// With a parent, the widget is left to that parent to delete, and `ownedWidget_` stays null.
// Without one, the form owns it.
Form::Form(const QString& name, const QString& section, QWidget* parent)
    : widget_(new QWidget(parent)), ownedWidget_(parent ? nullptr : widget_), context_(std::make_unique<QObject>()),
      section_(section.isEmpty() ? name : section) {
    widget_->setObjectName(name);
    tapEvents(*widget_, context(), [this](QEvent& event) {
        // Answering false lets the key travel on to the parent widget, so a page without a context
        // leaves F1 to the host's tap.
        if (pressedKey(event) != Qt::Key_F1 || !helpContext_)
            return false;
        showHelp(helpContext_());
        // Qt passes a key event that is not accepted on to the parent widget, where the host would
        // answer the same key again.
        event.accept();
        return true;
    });
}

// The members go in reverse order: every handler is disconnected before the first widget is destroyed.
Form::~Form() = default;

QString Form::name() const {
    return widget_->objectName();
}

void Form::setEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

bool Form::isEnabled() const {
    // Reads the form's own switch. `QWidget::isEnabled` would also be false when just an outer
    // form is disabled.
    return !widget_->testAttribute(Qt::WA_ForceDisabled);
}

Label& Form::label(const QString& key, const QString& german) {
    return fixedLabel(key, text(key, german));
}

Label& Form::fixedLabel(const QString& name, const QString& text) {
    return add<Label>(name, text);
}

Label& Form::display(const QString& name) {
    return fixedLabel(name).sunken();
}

Frame& Form::frame(const QString& key, const QString& german) {
    return fixedFrame(key, text(key, german));
}

Frame& Form::fixedFrame(const QString& name, const QString& caption) {
    return add<Frame>(name, caption);
}

Button& Form::button(const QString& key, const QString& german) {
    return fixedButton(key, text(key, german));
}

Button& Form::fixedButton(const QString& name, const QString& caption) {
    return add<Button>(name, caption);
}

Button& Form::iconButton(const QString& name, const QString& icon, int iconSize) {
    return fixedButton(name, {}).icon(icon, iconSize);
}

CheckBox& Form::checkBox(const QString& key, const QString& german) {
    return fixedCheckBox(key, text(key, german));
}

CheckBox& Form::fixedCheckBox(const QString& name, const QString& caption) {
    return add<CheckBox>(name, caption);
}

RadioGroup& Form::radioGroup() {
    // The group lives on the heap, so the returned reference stays valid when the vector grows.
    return *radioGroups_.emplace_back(std::make_unique<RadioGroup>(*this));
}

Edit& Form::edit(const QString& name) {
    return add<Edit>(name);
}

NumberField& Form::numberField(const QString& name, NumberMask mask) {
    return add<NumberField>(name, mask);
}

IpAddressField& Form::ipAddressField(const QString& name) {
    return add<IpAddressField>(name);
}

TextBox& Form::textBox(const QString& name) {
    return add<TextBox>(name);
}

List& Form::list(const QString& name) {
    return add<List>(name);
}

ListBox& Form::listBox(const QString& name) {
    return add<ListBox>(name);
}

DatePicker& Form::datePicker(const QString& name, Picks picks) {
    return add<DatePicker>(name, picks);
}

Grid& Form::grid(const QString& name, std::vector<Grid::Column> columns) {
    return add<Grid>(name, std::move(columns));
}

ProgressBar& Form::progressBar(const QString& name) {
    return add<ProgressBar>(name);
}

Tabs& Form::tabs(const QString& name) {
    return add<Tabs>(name);
}

void Form::layOut(const Layout& layout, int margin) {
    layout.installOn(*widget_, margin);
}

void Form::setHelpContext(int context) {
    // The number is wrapped in a function, so even a context of 0 counts as set and catches F1.
    setHelpContext([context] { return context; });
}

void Form::setHelpContext(std::function<int()> context) {
    helpContext_ = std::move(context);
}

Page::Page(Form& host, const QString& name, const QString& section) : Form(name, section, &host.widget()), host_(host) {
    host.pages_.push_back(this);
}

Page::~Page() {
    // This touches the host's list, so the host must still be alive here.
    std::erase(host_.pages_, this);
}

void Page::placeAt(int x, int y, int width, int height) {
    widget().setGeometry(x, y, width, height);
}

void Page::setVisible(bool visible) {
    widget().setVisible(visible);
}

bool Page::isVisible() const {
    // Asks relative to the host: a page that is not hidden counts as visible even while the host's
    // window is still closed.
    return widget().isVisibleTo(&host_.widget());
}

QString Page::translate(const QString& section, const QString& key, const QString& german) const {
    return host_.translate(section, key, german);
}

void Page::showHelp(int context) const {
    host_.showHelp(context);
}

QString indexed(const QString& name, int index) {
    return name + u'(' + QString::number(index) + u')';
}

} // namespace keldra
