#pragma once

#include <QString>

#include <optional>

namespace keldra {

/// Four numbers of one to three digits, each at most 255, with a point between them and nothing else.
bool Is_IP_Address(const QString& text);

// The key filters of edit fields. `text` is the field's text without its selected part; the answer is the character to
// insert, or nothing when the key is refused. Backspace always passes.

/// Refuses the character with which the trimmed text would be longer than `maximumBytes` in UTF-8.
std::optional<QChar> UT_CHECK_Numeric(const QString& text, int maximumBytes, QChar typed);
/// Digits, and one each of ".", "+" and "-" in any place; a comma becomes a point.
std::optional<QChar> UT_NUM_EditFilter(const QString& text, QChar typed);
std::optional<QChar> UT_HEX_EditFilter(const QString& text, QChar typed);

} // namespace keldra
