/*
 * Decides which characters a number field takes while the user types, and brings a finished text
 * into the mask's form. Typing works on the text around the caret and changes it only when the
 * character is accepted.
 */
#include "platform/forms/typing.h"

#include "platform/text.h"

namespace keldra {
namespace {

bool isDigit(QChar character) {
    return character >= u'0' && character <= u'9';
}

// The minus can stand behind the caret only when nothing is before it, so these two places cover
// every leading minus.
void toggleSign(Typing& typing) {
    if (typing.before.startsWith(u'-'))
        typing.before.remove(0, 1);
    else if (typing.before.isEmpty() && typing.after.startsWith(u'-'))
        typing.after.remove(0, 1);
    else
        typing.before.prepend(u'-');
}

} // namespace

bool NumberMask::type(Typing& typing, QChar typed) const {
    if (typed == u'-' && sign == Sign::Signed) {
        toggleSign(typing);
        return true;
    }
    if (typed == u',')
        typed = u'.';
    const bool isPoint = typed == u'.' && decimals > 0 && !typing.text().contains(u'.');
    // With the caret in front of the minus nothing fits, as the sign must stay first.
    if (!(isDigit(typed) || isPoint) || typing.after.startsWith(u'-'))
        return false;

    // The sign takes up no digit. With 3 digits and 2 decimals, "5" typed after the "12" of
    // "12.34" gives "125.34", and a further digit there is refused.
    const QString number = QString(typing.before + typed + typing.after).remove(u'-');
    if (number.section(u'.', 0, 0).size() > digits || number.section(u'.', 1).size() > decimals)
        return false;
    typing.before += typed;
    return true;
}

QString NumberMask::normalized(const QString& text) const {
    if (text.isEmpty())
        return {};
    QString number = QString(text).replace(u',', u'.');
    number.removeIf([](QChar character) { return !isDigit(character) && character != u'.'; });
    number = formatFixed(numericValue(number), decimals);

    // Surplus digits go from the end of the whole part: with 2 digits, "123.4" becomes "12.4".
    const qsizetype whole = number.section(u'.', 0, 0).size();
    if (whole > digits)
        number.remove(digits, whole - digits);
    // Tested after the cut, so that a number that ends up as zero carries no minus.
    const bool negative = sign == Sign::Signed && text.contains(u'-') && numericValue(number) != 0;
    return negative ? u'-' + number : number;
}

} // namespace keldra
