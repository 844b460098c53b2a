#pragma once

#include <QString>

#include <functional>
#include <optional>

// What the user may type or paste into a field. None of it binds a text that the program sets.

namespace keldra {

/// A field's text on both sides of the caret; what was selected is gone already.
struct Typing {
    QString before;
    QString after;

    QString text() const { return before + after; }
};

/// Takes one character into the text, or answers false and leaves the text alone.
using TypingRule = std::function<bool(Typing& typing, QChar typed)>;

/// Answers the character to insert for the typed one, or nothing. `text` is the field's without its selection.
using CharacterFilter = std::function<std::optional<QChar>(const QString& text, QChar typed)>;

enum class Sign { Unsigned, Signed };

struct NumberMask {
    int digits = 0; ///< before the point
    int decimals = 0;
    Sign sign = Sign::Signed;

    /// A comma counts as the point. A minus goes in front wherever the caret is, and a second one takes it away.
    bool type(Typing& typing, QChar typed) const;
    /// The text's number with exactly the mask's decimals and at most its digits. An empty text stays empty.
    QString normalized(const QString& text) const;
};

} // namespace keldra
