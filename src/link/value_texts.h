#pragma once

#include <QString>

#include <cstdint>

namespace keldra {

/// A logger reports a status in place of a measurement as a value above this.
inline constexpr double HighestMeasuredValue = 99'999'900.0;

struct ValueText {
    QString text;
    /// The text is a status word that needs attention, not a number or a harmless word such as "OK".
    bool status = false;

    bool operator==(const ValueText&) const = default;
};

/// A measured value with 0 to 6 decimals (any other count shows one), or the status word that it stands for.
ValueText WertFormat(double value, int decimals);

/// Whether `WertFormat` gives this text as a status that needs attention.
bool isStatusText(const QString& text);

/// The names of the set bits of a logger's status word, lowest first, each followed by five blanks.
QString Status_Format(std::uint32_t status);

} // namespace keldra
