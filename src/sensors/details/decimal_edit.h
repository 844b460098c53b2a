#pragma once

#include "platform/forms/edits.h"

namespace keldra {

/// A number in a field without a mask, shown with six decimals. A comma counts as the point.
class DecimalEdit {
public:
    explicit DecimalEdit(Edit& edit) : edit_(edit) {}

    Edit& edit() const { return edit_; }

    /// While the text is the one that `setValue` showed, this is the value it was given, not the rounded one.
    double value() const;
    void setValue(double value);

private:
    Edit& edit_;
    double shownValue_ = 0;
    QString shownText_;
};

} // namespace keldra
