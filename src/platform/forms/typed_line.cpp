/*
 * Filters what the user enters into a line edit through a rule and reports real changes. Each user
 * edit is compared with the last accepted text, replayed through the rule character by character,
 * and then put back, corrected or left as it is. Program text comes in through `showText`, which
 * becomes the new basis of comparison without a call to `edited`.
 */
#include "platform/forms/typed_line.h"

#include <QFocusEvent>

namespace keldra {
namespace {

struct Replacement {
    Typing kept;
    QString inserted;
};

/// How `entered` came from `previous`, given that the caret stands behind what was inserted.
Replacement replacementIn(const QString& previous, const QString& entered, qsizetype caret) {
    // The tail stops at the caret, or repeated characters would be ambiguous: "11" becoming "111"
    // with the caret at 2 gives "1" and "1" around an inserted "1".
    const qsizetype shorter = std::min(previous.size(), entered.size());
    qsizetype tail = 0;
    while (tail < std::min(shorter, entered.size() - caret) && previous.crbegin()[tail] == entered.crbegin()[tail])
        ++tail;
    qsizetype head = 0;
    while (head < shorter - tail && previous[head] == entered[head])
        ++head;
    return {{entered.left(head), entered.right(tail)}, entered.mid(head, entered.size() - head - tail)};
}

} // namespace

TypedLine::TypedLine(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& entered) {
        if (rule)
            applyRule(entered);
        // `accepted_` is updated before `edited` runs, so a handler may call `showText`. A refused
        // entry leaves the text equal and reports nothing.
        if (std::exchange(accepted_, text()) != text() && edited)
            edited();
    });
}

void TypedLine::showText(const QString& text) {
    setText(text);
    setCursorPosition(0);
    accepted_ = this->text();
}

void TypedLine::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The click that brings the focus is still to come, and would put the caret in place of the selection.
    if (selectsOnFocus && event->reason() == Qt::MouseFocusReason)
        QMetaObject::invokeMethod(this, &QLineEdit::selectAll, Qt::QueuedConnection);
}

void TypedLine::applyRule(const QString& entered) {
    auto [typing, inserted] = replacementIn(accepted_, entered, cursorPosition());
    // A pure deletion inserts nothing and counts as taken, so the rule cannot block it.
    bool anyTaken = inserted.isEmpty();
    for (const QChar character : inserted)
        anyTaken |= rule(typing, character);

    // The replaced selection comes back too: "x" typed over the "23" of "1234" keeps "1" and "4",
    // so two characters from position 1 are selected again.
    if (!anyTaken) {
        setText(accepted_);
        setSelection(int(typing.before.size()), int(accepted_.size() - typing.text().size()));
    } else if (typing.text() != entered) {
        setText(typing.text());
        setCursorPosition(int(typing.before.size()));
    }
}

} // namespace keldra
