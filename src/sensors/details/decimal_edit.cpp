/*
 * Keeps the exact number behind a field that shows it rounded, so that reading an unedited field
 * loses no digits.
 */
#include "sensors/details/decimal_edit.h"

#include "platform/text.h"

namespace keldra {

double DecimalEdit::value() const {
    // After `setValue(0.12345678)` the field shows 0.123457, but unedited it still gives
    // 0.12345678. A typed "1,5" gives 1.5.
    return edit_.text() == shownText_ ? shownValue_ : numericValue(edit_.text().replace(u',', u'.'));
}

void DecimalEdit::setValue(double value) {
    constexpr int decimals = 6;
    shownValue_ = value;
    shownText_ = formatFixed(value, decimals);
    edit_.setText(shownText_);
}

} // namespace keldra
