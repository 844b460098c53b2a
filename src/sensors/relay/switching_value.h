#pragma once

#include <QString>

#include <cstdint>

// The values that switch a relay on and off, as the user sees them.

namespace keldra {

/// Four hexadecimal digits, or eight for a value that does not fit 16 bits.
QString switchingValueText(std::int32_t value);
/// Reads up to the first character that is no hexadecimal digit. 8000 to FFFF are negative numbers.
std::int32_t switchingValue(const QString& text);

} // namespace keldra
