#pragma once

#include "platform/forms/lists.h"

// The lists and key filters that the sensor editor and the channel sensor window have in common.

namespace keldra {

/// Fills the list with the sensor types that the language file does not hide. An item's value is its type.
List& withSensorTypes(List& list);

/// The processing kinds from 0 to `last`. Bound to a field, the list keeps a stored kind that it does not hold.
QStringList processingTexts(int last);

/// The numbers of decimal places that a sensor can have.
QStringList decimalPlacesTexts();

/// The logger takes only ASCII in a unit, and no double quote either in a short name.
std::optional<QChar> unitFilter(const QString& text, QChar typed);
std::optional<QChar> shortNameFilter(const QString& text, QChar typed);

} // namespace keldra
