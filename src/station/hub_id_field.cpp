/*
 * Limits typing to the characters and length of a hub identification, and judges the length only
 * when the focus leaves the field.
 */
#include "station/hub_id_field.h"

#include "link/communication.h"

namespace keldra {
namespace {

constexpr int hubIdLength = 32;
constexpr Rgb yellow{255, 255, 0};
constexpr Rgb red{255, 0, 0};

void mark(Edit& field, bool incomplete) {
    field.setTextColor(incomplete ? std::optional(yellow) : std::nullopt);
    field.setBackground(incomplete ? std::optional(red) : std::nullopt);
}

std::optional<QChar> hubIdOnly(const QString&, QChar typed) {
    return isHubIdCharacter(typed) ? std::optional(typed) : std::nullopt;
}

} // namespace

Edit& hubIdInput(Bindings<Station_Record>& page, Edit& field) {
    // A newly shown record starts unmarked, even if its predecessor left the field marked.
    page.onShow([&field](const Station_Record&) { mark(field, false); });
    return field.maxTyped(hubIdLength).filter(hubIdOnly).onFocusLost([&field] {
        // Blanks at the ends do not count: 20 characters are refused, while a field of blanks
        // counts as empty and is accepted.
        const qsizetype length = trimBlanks(field.text()).size();
        const bool incomplete = length > 0 && length < hubIdLength;
        mark(field, incomplete);
        if (incomplete)
            field.takeFocusBack();
    });
}

} // namespace keldra
