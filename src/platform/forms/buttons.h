#pragma once

#include "platform/forms/control.h"

#include <vector>

class QButtonGroup;

namespace keldra {

/// What push buttons, check boxes and radio buttons share.
class Clickable : public Control {
public:
    QString text() const;
    void setText(const QString& text);

protected:
    using Control::Control;

    void addClickHandler(Handler handler);
};

class Button final : public Declared<Button, Clickable> {
public:
    Button(Form& form, const QString& name, const QString& caption);

    Button& icon(const QString& name, int size = 32);
    /// Icon and caption start at the left edge, so that those of a column of buttons line up.
    Button& leftAligned();
    /// Enter presses this button wherever the focus is, unless that is another button.
    Button& byDefault();

    /// A click during one of the handler's own waits is ignored.
    Button& onClicked(Handler handler);
    /// Runs with true when the button goes down and with false when it comes up.
    Button& whileHeld(const std::function<void(bool)>& handler);
};

class CheckBox final : public Declared<CheckBox, Clickable> {
public:
    CheckBox(Form& form, const QString& name, const QString& caption);

    bool isChecked() const;
    void setChecked(bool checked);

    CheckBox& onClicked(Handler handler);
};

class RadioButton final : public Declared<RadioButton, Clickable> {
public:
    RadioButton(Form& form, const QString& name, const QString& caption);

    bool isChecked() const;
};

/// Radio buttons of which at most one is on. They count from 0 in the order of their declaration.
class RadioGroup {
public:
    explicit RadioGroup(Form& form);
    ~RadioGroup();

    /// The key is the button's name too.
    RadioButton& option(const QString& key, const QString& german);
    /// A button whose caption is the same in every language.
    RadioButton& fixedOption(const QString& name, const QString& caption);
    RadioButton& operator[](int index) const { return *buttons_.at(index); }

    /// -1 when all are off.
    int index() const;
    /// An index without a button turns all off.
    void select(int index);
    void setEnabled(bool enabled);

    RadioGroup& onChosen(Handler handler);

private:
    Form& form_;
    std::unique_ptr<QButtonGroup> group_;
    std::vector<RadioButton*> buttons_;
};

} // namespace keldra
