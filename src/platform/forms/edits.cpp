/*
 * Implements the text fields of a form: a general edit, a number field, an IP address field and a
 * multi-line box. In the first three, a typed character goes to the rule of a TypedLine, which may
 * change the pending text or refuse the character, while text from the program goes in through
 * showText. The edit builds its rule from filters or one custom rule, the number field from a
 * mask, and the address field from a mask and an upper limit for each part. The multi-line box
 * wraps QTextEdit and enforces its length after the change instead.
 */
#include "platform/forms/edits.h"

#include "platform/forms/event_tap.h"
#include "platform/forms/typed_line.h"
#include "platform/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextEdit>

namespace keldra {
namespace {

constexpr int largestAddressPart = 255;

QTextEdit& qt(const TextBox& box) {
    return static_cast<QTextEdit&>(box.widget());
}

} // namespace

Edit::Edit(Form& form, const QString& name) : Declared(form, name, new TypedLine) {
    // Reads the members at each keystroke, so filters and ranges added after construction count
    // too.
    line().rule = [this](Typing& typing, QChar typed) {
        if (!takeTyped(typing, typed))
            return false;
        // Runs on the text with the new character in it. With a most of 50, typing 7 after 5 gives
        // 57, which is replaced by 50. The lower limit is not enforced here, since a small number
        // may be the start of a larger one; inRange checks both.
        if (stopsAtMost_ && range_ && integerValue(typing.text()) > range_->most)
            typing = {QString::number(range_->most), {}};
        return true;
    };
    line().edited = [this] {
        for (const Handler& handler : editHandlers_)
            handler();
    };
}

Edit::~Edit() {
    // Both callbacks capture this edit, while the line belongs to its Qt parent and may live on.
    line().rule = nullptr;
    line().edited = nullptr;
}

TypedLine& Edit::line() const {
    return static_cast<TypedLine&>(widget());
}

bool Edit::takeTyped(Typing& typing, QChar typed) const {
    // A custom rule replaces the filters altogether; they are not asked as well.
    if (typingRule_)
        return typingRule_(typing, typed);
    std::optional<QChar> character = typed;
    // Each filter gets the character as the one before left it, but the same text, still without
    // that character. The first to answer nothing ends the chain, and the pending text stays
    // untouched.
    for (auto filter = filters_.begin(); character && filter != filters_.end(); ++filter)
        character = (*filter)(typing.text(), *character);
    if (character)
        typing.before += *character;
    return character.has_value();
}

QString Edit::text() const {
    return line().text();
}

void Edit::setText(const QString& text) {
    line().showText(text);
}

void Edit::selectAll() {
    line().selectAll();
}

void Edit::setMasked(bool masked) {
    line().setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void Edit::setReadOnly(bool readOnly) {
    line().setReadOnly(readOnly);
}

Edit& Edit::maxTyped(int characters) {
    return filter([characters](const QString& text, QChar typed) {
        // The text does not yet hold the typed character: with a limit of 3, a third one is taken
        // at size 2 and a fourth refused at size 3.
        return text.size() < characters ? std::optional(typed) : std::nullopt;
    });
}

Edit& Edit::digitsOnly() {
    return filter([](const QString&, QChar typed) {
        // Compared by code, because QChar::isDigit would also accept the digits of other scripts.
        return typed >= u'0' && typed <= u'9' ? std::optional(typed) : std::nullopt;
    });
}

Edit& Edit::upperCase() {
    return filter([](const QString&, QChar typed) { return std::optional(typed.toUpper()); });
}

Edit& Edit::filter(CharacterFilter filter) {
    filters_.push_back(std::move(filter));
    return *this;
}

Edit& Edit::typingRule(TypingRule rule) {
    typingRule_ = std::move(rule);
    return *this;
}

Edit& Edit::range(NumberRange range) {
    range_ = range;
    return *this;
}

Edit& Edit::stopAtMost() {
    // Has no effect without a range; the two may be set in either order.
    stopsAtMost_ = true;
    return *this;
}

bool Edit::inRange() const {
    return !range_ || range_->contains(integerValue(text()));
}

Edit& Edit::selectOnFocus() {
    line().selectsOnFocus = true;
    return *this;
}

Edit& Edit::ignoreBackspace() {
    tapEvents(widget(), context(), [](QEvent& event) { return pressedKey(event) == Qt::Key_Backspace; });
    return *this;
}

Edit& Edit::unselectedOnEntry() {
    // QLineEdit selects its text when entered by Tab. Queuing the call lets that happen first, so
    // that the selection is there to be removed.
    return onFocusGained([this] { QMetaObject::invokeMethod(&line(), &QLineEdit::deselect, Qt::QueuedConnection); });
}

Edit& Edit::centered() {
    line().setAlignment(Qt::AlignCenter);
    return *this;
}

Edit& Edit::rightAligned() {
    line().setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return *this;
}

Edit& Edit::onEdited(Handler handler) {
    editHandlers_.push_back(guarded(std::move(handler)));
    return *this;
}

void Edit::showStored(const QString& text) {
    setText(trimOnShow_ ? trimBlanks(text) : text);
}

void Edit::showStored(std::int64_t number) {
    setText(formatDigits(number, minDigits_));
}

QString Edit::textToStore() const {
    return trimOnRead_ ? trimBlanks(text()) : text();
}

QString NumberRange::text() const {
    return QString("%1 ... %2").arg(least).arg(most);
}

NumberField::NumberField(Form& form, const QString& name, NumberMask mask)
    : Declared(form, name, new TypedLine), mask_(mask) {
    line().rule = [mask](Typing& typing, QChar typed) { return mask.type(typing, typed); };
    // An edit gives up the exact number from setValue, so typing the old text again yields the
    // number as written, not the unrounded one.
    line().edited = [this] { shownValue_ = numericValue(shownText_); };
    line().selectsOnFocus = true;
    focusColor(focusedNumberColor);
    onFocusLost([this] { line().showText(mask_.normalized(text())); });
}

TypedLine& NumberField::line() const {
    return static_cast<TypedLine&>(widget());
}

QString NumberField::text() const {
    return line().text();
}

void NumberField::setText(const QString& text) {
    // Kept in normalized form because value() compares it with the normalized text of the line.
    shownText_ = mask_.normalized(text);
    shownValue_ = numericValue(shownText_);
    line().showText(shownText_);
}

double NumberField::value() const {
    const QString number = mask_.normalized(text());
    // While the text still stands for what was set, the exact number is returned. With two
    // decimals, a third is shown rounded, yet comes back with full precision.
    return number == shownText_ ? shownValue_ : numericValue(number);
}

void NumberField::setValue(double value) {
    setText(formatFixed(value, mask_.decimals));
    // Has to follow setText, which derives this value from the rounded text and would overwrite
    // the exact one.
    shownValue_ = value;
}

namespace {

/// The frame of an address, drawn whole at every scale.
class AddressFrame final : public QFrame {
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        drawWholeFrame(painter, *this, sunkenLineColor(*this));
    }
};

} // namespace

IpAddressField::IpAddressField(Form& form, const QString& name) : Declared(form, name, new AddressFrame) {
    auto& frame = static_cast<QFrame&>(widget());
    frame.setBackgroundRole(QPalette::Base);
    frame.setAutoFillBackground(true);
    frame.setMaximumHeight(23);

    // The parts keep off the frame's line, which they would paint over, and may be lower than their font asks.
    auto* row = new QHBoxLayout(&frame);
    // Of the 23 pixels the frame may be high, these margins leave 19 for the parts.
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    for (std::size_t index = 0; index < parts_.size(); ++index) {
        if (index > 0) {
            auto* dot = new QLabel(".");
            dot->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
            row->addWidget(dot);
        }
        TypedLine* part = parts_[index] = new TypedLine;
        part->setFrame(false);
        part->setAlignment(Qt::AlignCenter);
        part->setMinimumWidth(24);
        // Their size hints are ignored, so the equal stretch below shares out the width, down to
        // the minimum of 24 each.
        part->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        part->rule = [this, index](Typing& typing, QChar typed) { return type(index, typing, typed); };
        row->addWidget(part, 1);
    }
    // Focus given to the control as a whole lands in the first part.
    frame.setFocusProxy(parts_.front());
}

bool IpAddressField::type(std::size_t part, Typing& typing, QChar typed) {
    // A dot moves on to the next part; in the last there is none, and the focus stays. With the
    // Tab reason, Qt's line edit selects its content, ready to be overwritten.
    if (typed == u'.' && part + 1 < parts_.size())
        parts_[part + 1]->setFocus(Qt::TabFocusReason);
    const NumberMask threeDigits{3, 0, Sign::Unsigned};
    // The limit is checked first because the mask may change the pending text. After 25, a 5 gives
    // 255 and passes, while a 6 gives 256 and is refused.
    return integerValue(QString(typing.before + typed + typing.after)) <= largestAddressPart &&
           threeDigits.type(typing, typed);
}

QString IpAddressField::text() const {
    QStringList numbers;
    for (const TypedLine* part : parts_)
        numbers << QString::number(integerValue(part->text()));
    return numbers.join(u'.');
}

void IpAddressField::setText(const QString& address) {
    const QStringList numbers = address.split(u'.');
    for (std::size_t index = 0; index < parts_.size(); ++index) {
        // A missing part reads as an empty string instead of going out of bounds, and a part of
        // 300 becomes 255.
        const int number = std::clamp(integerValue(numbers.value(qsizetype(index))), 0, largestAddressPart);
        // A blank address empties all parts rather than showing zeros.
        parts_[index]->showText(trimBlanks(address).isEmpty() ? QString() : QString::number(number));
    }
}

TextBox::TextBox(Form& form, const QString& name) : Declared(form, name, new QTextEdit) {
    qt(*this).setReadOnly(true);
    qt(*this).setTabChangesFocus(true);
    qt(*this).document()->setDocumentMargin(2);
}

QString TextBox::text() const {
    return qt(*this).toPlainText();
}

void TextBox::setText(const QString& text) {
    qt(*this).setPlainText(text);
}

void TextBox::appendLine(const QString& line) {
    // Also drops a selection the user made, which insertPlainText would otherwise replace.
    qt(*this).moveCursor(QTextCursor::End);
    qt(*this).insertPlainText(qt(*this).document()->isEmpty() ? line : u'\n' + line);
    qt(*this).ensureCursorVisible();
}

TextBox& TextBox::editable(int characters) {
    qt(*this).setReadOnly(false);
    qt(*this).setAcceptRichText(false);
    QObject::connect(&qt(*this), &QTextEdit::textChanged, &context(), [this, characters] {
        // Keeps the deletions below from emitting textChanged and entering this handler again.
        const QSignalBlocker quiet(qt(*this));
        QTextCursor caret = qt(*this).textCursor();
        // A line break counts as two characters: "abcd", a break and "efghi" make 11, one too many
        // for a limit of 10. Deleting backwards from the caret removes what was just typed or
        // pasted, not the end of the text, and stops at the start.
        while (text().size() + text().count(u'\n') > characters && !caret.atStart())
            caret.deletePreviousChar();
    });
    return *this;
}

TextBox& TextBox::centered() {
    qt(*this).document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    return *this;
}

} // namespace keldra
