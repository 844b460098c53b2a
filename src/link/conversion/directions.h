#pragma once

#include "platform/fields.h"

// Most fields travel alike in both directions. Each such pair is stated once, the program's field first, in a function
// that is run with one of these two directions.

namespace keldra {

/// The field's text without the control characters, blanks and 0xFF bytes at its ends.
QString stripped(const TextField auto& field) {
    const auto isContent = [](QChar character) { return character > u' ' && character != u'\xFF'; };
    const QString text = field.text();
    const auto first = std::find_if(text.begin(), text.end(), isContent);
    const auto last = std::find_if(text.rbegin(), std::reverse_iterator(first), isContent).base();
    return QString(first, last - first);
}

/// Wraps around, as a record can hold any number.
constexpr std::int32_t shifted(std::int32_t choice, int step) {
    return static_cast<std::int32_t>(std::int64_t{choice} + step);
}

struct ToLogger {
    template <Record T>
    static void same(const T& ours, T& theirs) {
        theirs = ours;
    }
    /// We count it from 1, the logger from 0.
    static void choice(const Int32& ours, Int32& theirs) { theirs = shifted(ours, -1); }
    /// Goes without the blanks around it, and comes back `stripped`.
    static void text(const TextField auto& ours, TextField auto& theirs) { theirs = trimBlanks(ours.text()); }
    /// Goes without the blanks around it, and comes back as the logger has it.
    static void textTrimmedOnSending(const TextField auto& ours, TextField auto& theirs) { text(ours, theirs); }
    /// Everything before the terminator, and nothing behind it.
    static void exactText(const TextField auto& ours, TextField auto& theirs) { theirs = ours.text(); }
};

struct FromLogger {
    template <Record T>
    static void same(T& ours, const T& theirs) {
        ours = theirs;
    }
    static void choice(Int32& ours, const Int32& theirs) { ours = shifted(theirs, +1); }
    static void text(TextField auto& ours, const TextField auto& theirs) { ours = stripped(theirs); }
    static void textTrimmedOnSending(TextField auto& ours, const TextField auto& theirs) { exactText(ours, theirs); }
    static void exactText(TextField auto& ours, const TextField auto& theirs) { ours = theirs.text(); }
};

inline constexpr ToLogger toLogger;
inline constexpr FromLogger fromLogger;

} // namespace keldra
