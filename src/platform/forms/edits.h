#pragma once

#include "platform/forms/control.h"
#include "platform/forms/typing.h"

#include <array>
#include <vector>

namespace keldra {

class TypedLine;

/// The whole numbers from `least` to `most` that a field may hold.
struct NumberRange {
    std::int64_t least = 0;
    std::int64_t most = 0;

    bool contains(std::int64_t number) const { return number >= least && number <= most; }
    /// "1 ... 4", as a page shows it beside its field and in its message.
    QString text() const;
};

/// A one-line text field. Its limit and filters bind only what the user enters.
class Edit final : public Declared<Edit> {
public:
    Edit(Form& form, const QString& name);
    ~Edit() override;

    QString text() const;
    void setText(const QString& text);
    void selectAll();
    void setMasked(bool masked);
    void setReadOnly(bool readOnly);

    Edit& maxTyped(int characters);
    Edit& digitsOnly();
    Edit& upperCase();
    Edit& filter(CharacterFilter filter);
    /// For what filters cannot say; it takes their place.
    Edit& typingRule(TypingRule rule);
    Edit& ignoreBackspace();
    /// A click into the field selects its whole text, as the Tab key does.
    Edit& selectOnFocus();
    /// The Tab key does not select the text on entering the field.
    Edit& unselectedOnEntry();
    Edit& masked() { return setMasked(true), *this; }
    Edit& readOnly() { return setReadOnly(true), *this; }
    Edit& centered();
    Edit& rightAligned();

    /// The numbers that the field may hold. They bind typing only with `stopAtMost`; else the page asks `inRange`.
    Edit& range(NumberRange range);
    /// A typed number above the range's top becomes the top. The text that the program sets stays as it is.
    Edit& stopAtMost();
    std::optional<NumberRange> range() const { return range_; }
    /// True when the number that the text begins with lies in the range, and always for a field without one.
    bool inRange() const;

    Edit& onEdited(Handler handler);

    /// How a bound field is moved: a text with or without the blanks around it, a whole number with leading zeros.
    Edit& trimOnShow() { return trimOnShow_ = true, *this; }
    Edit& trimOnRead() { return trimOnRead_ = true, *this; }
    Edit& trimmed() { return trimOnShow().trimOnRead(); }
    Edit& minDigits(int digits) { return minDigits_ = digits, *this; }

    void showStored(const QString& text);
    void showStored(std::int64_t number);
    QString textToStore() const;

private:
    TypedLine& line() const;
    bool takeTyped(Typing& typing, QChar typed) const;

    std::vector<CharacterFilter> filters_;
    TypingRule typingRule_;
    std::optional<NumberRange> range_;
    bool stopsAtMost_ = false;
    std::vector<Handler> editHandlers_;
    bool trimOnShow_ = false;
    bool trimOnRead_ = false;
    int minDigits_ = 1;
};

inline constexpr Rgb focusedNumberColor{0, 0, 128};

/// A field that holds nothing but a number of its mask, and rewrites it with all decimals when it is set or left.
/// Entering it selects the whole number.
class NumberField final : public Declared<NumberField> {
public:
    NumberField(Form& form, const QString& name, NumberMask mask);

    QString text() const;
    void setText(const QString& text);

    /// Until the user edits the text, this is the value that `setValue` was given, not the rounded one.
    double value() const;
    void setValue(double value);

private:
    TypedLine& line() const;

    NumberMask mask_;
    double shownValue_ = 0;
    QString shownText_;
};

/// Four parts of 0 to 255; an empty part is 0.
class IpAddressField final : public Declared<IpAddressField> {
public:
    IpAddressField(Form& form, const QString& name);

    QString text() const;
    void setText(const QString& address);

private:
    bool type(std::size_t part, Typing& typing, QChar typed);

    std::array<TypedLine*, 4> parts_{};
};

/// Several lines of text to read, with a scroll bar when they need one.
class TextBox final : public Declared<TextBox> {
public:
    TextBox(Form& form, const QString& name);

    QString text() const;
    void setText(const QString& text);
    /// Adds a line and scrolls to it.
    void appendLine(const QString& line);

    TextBox& centered();
    /// Lets the user enter a text of up to that many characters. A line break counts as two, as it does when stored.
    TextBox& editable(int characters);
};

} // namespace keldra
