/*
 * Converts relay switching values to hexadecimal text and back. Four digits cover the signed and
 * the unsigned 16-bit range, so 65280 is written as FF00 but read as -256, while 70000 survives as
 * 00011170.
 */
#include "sensors/relay/switching_value.h"

#include "platform/text.h"

#include <charconv>
#include <utility>

namespace keldra {

QString switchingValueText(std::int32_t value) {
    const int digits = std::in_range<std::int16_t>(value) || std::in_range<std::uint16_t>(value) ? 4 : 8;
    return QString::asprintf("%08X", static_cast<std::uint32_t>(value)).right(digits);
}

std::int32_t switchingValue(const QString& text) {
    const QByteArray digits = toAnsi(trimBlanks(text));
    std::uint32_t bits = 0;
    std::from_chars(digits.begin(), digits.end(), bits, 16);
    return std::in_range<std::uint16_t>(bits) ? static_cast<std::int16_t>(bits) : static_cast<std::int32_t>(bits);
}

} // namespace keldra
