/*
 * Checks typed text, with one test for a complete IPv4 address and filters that judge a single key
 * press. The filters end in passIf, which lets backspace through whatever the rule says.
 */
#include "shell/input_checks.h"

#include "platform/text.h"

#include <QStringList>

#include <algorithm>

namespace keldra {
namespace {

constexpr QChar backspace = u'\b';

bool isDigit(QChar character) {
    return character >= u'0' && character <= u'9';
}

bool isAddressPart(const QString& part) {
    // An empty part, as in 1..2.3, fails first; the length limit also refuses 0001, whose number
    // alone would pass.
    return !part.isEmpty() && part.size() <= 3 && std::ranges::all_of(part, isDigit) && part.toInt() <= 255;
}

std::optional<QChar> passIf(bool allowed, QChar typed) {
    return allowed || typed == backspace ? std::optional(typed) : std::nullopt;
}

} // namespace

bool Is_IP_Address(const QString& text) {
    const QStringList parts = text.split(u'.');
    return parts.size() == 4 && std::ranges::all_of(parts, isAddressPart);
}

std::optional<QChar> UT_CHECK_Numeric(const QString& text, int maximumBytes, QChar typed) {
    return passIf((trimBlanks(text) + typed).toUtf8().size() <= maximumBytes, typed);
}

std::optional<QChar> UT_NUM_EditFilter(const QString& text, QChar typed) {
    // Converted before the duplicate check, so a comma is refused once the text has a point.
    const QChar character = typed == u',' ? u'.' : typed;
    const bool isFirstOfItsKind = QStringView(u".+-").contains(character) && !text.contains(character);
    return passIf(isDigit(character) || isFirstOfItsKind, character);
}

std::optional<QChar> UT_HEX_EditFilter(const QString&, QChar typed) {
    return passIf(QStringView(u"0123456789AaBbCcDdEeFf").contains(typed), typed);
}

} // namespace keldra
