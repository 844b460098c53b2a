#pragma once

#include "platform/fields.h"
#include "platform/forms/form.h"

#include <memory>

namespace keldra {

// How each kind of control shows a field, and how the field is read back from it.

template <typename F>
inline constexpr bool isAnsiText = false;
template <std::size_t N>
inline constexpr bool isAnsiText<FixedText<N>> = true;
template <std::size_t N>
inline constexpr bool isAnsiText<ZeroText<N>> = true;

/// Texts that end at a zero byte, so that a text of all their bytes has lost its end when it is written back.
template <typename F>
inline constexpr bool isZeroEnded = false;
template <std::size_t N>
inline constexpr bool isZeroEnded<ZeroText<N>> = true;
template <std::size_t N>
inline constexpr bool isZeroEnded<Utf8Text<N>> = true;

/// What is typed into a field in Windows-1252 reaches its bytes: a character that the code page lacks is refused,
/// where it would be stored as "?".
inline std::optional<QChar> ansiOnly(const QString&, QChar typed) {
    return isAnsi(typed) ? std::optional(typed) : std::nullopt;
}

/// Lets the control take in only what the field can hold. Runs once, when the two are tied.
template <typename Field, typename C>
void fitToField(C& control) {
    if constexpr (std::derived_from<C, Edit> && isAnsiText<std::remove_cvref_t<Field>>)
        control.filter(ansiOnly);
}

template <typename T>
void showField(CheckBox& box, const Number<T>& field) {
    box.setChecked(field != 0);
}

template <typename T>
void readField(const CheckBox& box, Number<T>& field) {
    field = box.isChecked() ? 1 : 0;
}

void showField(Edit& edit, const TextField auto& field) {
    edit.showStored(field.text());
}

void readField(const Edit& edit, TextField auto& field) {
    field = edit.textToStore();
}

/// A stored text that fills every byte of its field, from an older file, an import or a logger, has no room for its
/// zero byte, so reading it back would cut its last character: it keeps the bytes it was shown with until the user
/// edits it.
template <typename Field>
void keepFullTextUntilEdited(const Field& shown, const Edit& edit, Field& read) {
    const bool full = shown.untilZero().size() == Field::width;
    if (full && trimBlanks(edit.text()) == trimBlanks(shown.text()))
        read = shown;
}

template <std::integral T>
void showField(Edit& edit, const Number<T>& field) {
    edit.showStored(field.value());
}

template <std::integral T>
void readField(const Edit& edit, Number<T>& field) {
    field = static_cast<T>(integerValue(edit.text()));
}

template <typename T>
void showField(NumberField& number, const Number<T>& field) {
    number.setValue(field);
}

template <typename T>
void readField(const NumberField& number, Number<T>& field) {
    field = static_cast<T>(std::integral<T> ? roundToInt32(number.value()) : number.value());
}

void showField(TextBox& box, const TextField auto& field) {
    box.setText(field.text().replace("\r\n", "\n"));
}

void readField(const TextBox& box, TextField auto& field) {
    field = box.text().replace("\n", "\r\n");
}

/// As for an edit; the box shows each stored line break as one character.
template <typename Field>
void keepFullTextUntilEdited(const Field& shown, const TextBox& box, Field& read) {
    const bool full = shown.untilZero().size() == Field::width;
    if (full && box.text() == shown.text().replace("\r\n", "\n"))
        read = shown;
}

void showField(IpAddressField& address, const TextField auto& field) {
    address.setText(field.text());
}

void readField(const IpAddressField& address, TextField auto& field) {
    field = address.text();
}

template <std::integral T>
void showField(List& list, const Number<T>& field) {
    list.showStored(field);
}

template <std::integral T>
void readField(const List& list, Number<T>& field) {
    if (const auto value = list.valueToStore())
        field = static_cast<T>(*value);
}

template <std::integral T>
void showField(RadioGroup& options, const Number<T>& field) {
    options.select(field);
}

template <std::integral T>
void readField(const RadioGroup& options, Number<T>& field) {
    if (options.index() != NoSelection)
        field = static_cast<T>(options.index());
}

void showField(Label& label, const TextField auto& field) {
    label.setText(field.text());
}

void readField(const Label&, TextField auto&) {}

/// The part of a record that the steps lead to. A step is a pointer to a member, an index, or a function from one part
/// to the next.
auto& follow(auto& part) {
    return part;
}

auto& follow(auto& part, const auto& step, const auto&... furtherSteps) {
    if constexpr (std::integral<std::remove_cvref_t<decltype(step)>>)
        return follow(part[step], furtherSteps...);
    else
        return follow(std::invoke(step, part), furtherSteps...);
}

/// Moves a record into a form's controls and back. Bindings and rules run in the order of their declaration.
template <typename R>
class Bindings {
public:
    void showRecord(const R& record) {
        for (const auto& show : showing_)
            show(record);
    }

    /// Changes only the fields that are bound.
    void readRecord(R& record) const {
        for (const auto& read : reading_)
            read(record);
    }

    /// Ties the control to a field: `bind(box, &Station_Record::Relay_Rows, row, &Relay_Row::Active)`.
    template <typename C, typename... Steps>
    C& bind(C& control, Steps... steps) {
        using Field = std::remove_cvref_t<decltype(follow(std::declval<R&>(), steps...))>;
        fitToField<Field>(control);
        if constexpr ((std::derived_from<C, Edit> || std::same_as<C, TextBox>)&&isZeroEnded<Field>) {
            const auto shown = std::make_shared<Field>();
            onShow([&control, shown, steps...](const R& record) {
                *shown = follow(record, steps...);
                showField(control, *shown);
            });
            onRead([&control, shown, steps...](R& record) {
                Field& field = follow(record, steps...);
                readField(control, field);
                keepFullTextUntilEdited(*shown, control, field);
            });
        } else {
            onShow([&control, steps...](const R& record) { showField(control, follow(record, steps...)); });
            onRead([&control, steps...](R& record) { readField(control, follow(record, steps...)); });
        }
        return control;
    }

    /// For what a plain binding cannot say.
    void onShow(std::function<void(const R&)> rule) { showing_.push_back(std::move(rule)); }
    void onRead(std::function<void(R&)> rule) { reading_.push_back(std::move(rule)); }

private:
    std::vector<std::function<void(const R&)>> showing_;
    std::vector<std::function<void(R&)>> reading_;
};

/// A page that shows part of a record.
template <typename R>
class RecordPage : public Page, public Bindings<R> {
public:
    using Page::Page;
};

} // namespace keldra
