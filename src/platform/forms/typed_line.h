#pragma once

#include "platform/forms/typing.h"

#include <QLineEdit>

namespace keldra {

/// The line editor inside our fields. Whatever the user enters, by key, paste or drop, passes its rule character by
/// character; Qt's own length limit and validators would also cut the texts that the program sets.
class TypedLine final : public QLineEdit {
public:
    explicit TypedLine(QWidget* parent = nullptr);

    void showText(const QString& text);

    TypingRule rule;
    std::function<void()> edited;
    bool selectsOnFocus = false;

private:
    void focusInEvent(QFocusEvent* event) override;
    void applyRule(const QString& entered);

    QString accepted_;
};

} // namespace keldra
