#pragma once

#include "platform/forms/control.h"

namespace keldra {

enum class Picks { Date, Time, DateAndTime };

/// A field for a date, a time of day or both, as a date value: days since 1899-12-30 on the local wall clock.
class DatePicker final : public Declared<DatePicker> {
public:
    DatePicker(Form& form, const QString& name, Picks picks);

    /// Whole days for a date, the fraction of a day for a time.
    double value() const;
    void setValue(double dateValue);

    DatePicker& onEdited(Handler handler);

private:
    Picks picks_;
};

} // namespace keldra
