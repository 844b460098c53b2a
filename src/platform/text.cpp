/*
 * Converts text between Qt strings and Windows-1252 or UTF-8, trims and pads it, and turns numbers
 * into text and back. Both Windows-1252 directions use one table, indexed by the byte when
 * decoding and searched when encoding. Integers are read by way of numericValue and then
 * roundToInt32.
 */
#include "platform/text.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace keldra {
namespace {

// Windows-1252 is Latin-1 but for the bytes 0x80 to 0x9F. Its five unassigned bytes stand for themselves.
constexpr char16_t firstSpecialByte = 0x80;
constexpr std::u16string_view specialCharacters = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(specialCharacters.size() == 32);

bool isSpecial(char16_t code) {
    return code >= firstSpecialByte && code < firstSpecialByte + specialCharacters.size();
}

char ansiByte(char16_t character) {
    if (character <= 0xFF && !isSpecial(character))
        return static_cast<char>(character);
    // The euro sign is found at index 0 and gives byte 0x80; U+0080 itself is not in the table and
    // gives "?".
    const auto position = specialCharacters.find(character);
    return position == std::u16string_view::npos ? '?' : static_cast<char>(firstSpecialByte + position);
}

} // namespace

QString fromAnsi(QByteArrayView bytes) {
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text) {
        if (isSpecial(character.unicode()))
            character = specialCharacters[character.unicode() - firstSpecialByte];
    }
    return text;
}

bool isAnsi(QChar character) {
    return character == u'?' || ansiByte(character.unicode()) != '?';
}

QByteArray toAnsi(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar character : text) {
        // A character beyond 16 bits is a surrogate pair. Its high half already gives "?", so the
        // low half is skipped to keep it to one.
        if (!character.isLowSurrogate())
            bytes.append(ansiByte(character.unicode()));
    }
    return bytes;
}

QByteArray toUtf8(QStringView text, qsizetype limit) {
    QByteArray bytes = text.toUtf8();
    const auto continuesCharacter = [&](qsizetype at) { return at < bytes.size() && (bytes.at(at) & 0xC0) == 0x80; };
    // A cut before a continuation byte would split a character. For "aé" and a limit of 2, the
    // byte at 2 is the second half of "é", so the limit drops to 1.
    while (limit > 0 && continuesCharacter(limit))
        --limit;
    bytes.truncate(limit);
    return bytes;
}

QString trimBlanks(QStringView text) {
    while (text.startsWith(u' '))
        text = text.sliced(1);
    return trimTrailingBlanks(text);
}

QString trimTrailingBlanks(QStringView text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text.toString();
}

QString padded(const QString& text, qsizetype width) {
    return text.leftJustified(width, u' ', true);
}

double numericValue(QStringView text) {
    static const QRegularExpression leadingNumber(R"(^\s*([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?))");
    constexpr double largest = std::numeric_limits<double>::max();
    return std::clamp(leadingNumber.match(text.toString()).captured(1).toDouble(), -largest, largest);
}

std::int32_t integerValue(QStringView text) {
    return roundToInt32(numericValue(text));
}

std::int32_t roundToInt32(double value) {
    using Limits = std::numeric_limits<std::int32_t>;
    // NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<std::int32_t>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

QString formatFixed(double value, int decimals) {
    const QString text = QString::number(value, 'f', decimals);
    // With one decimal, -0.04 gives "-0.0" and becomes "0.0", while -0.06 gives "-0.1" and keeps
    // its sign.
    return text.startsWith(u'-') && text.toDouble() == 0 ? text.mid(1) : text;
}

QString formatDigits(std::int64_t value, int digits) {
    // At least one digit is asked for, because a precision of 0 prints nothing for the value 0.
    // The sign is not counted: -7 with 3 digits gives "-007".
    return QString::asprintf("%.*lld", std::max(digits, 1), static_cast<long long>(value));
}

} // namespace keldra
