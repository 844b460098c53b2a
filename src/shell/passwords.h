#pragma once

#include "platform/fields.h"

#include <QString>

namespace keldra {

/// A station password as it is stored and sent to the logger: 11 scrambled characters and a zero byte.
using ScrambledPassword = Bytes<12>;
inline constexpr qsizetype LongestStationPassword = ScrambledPassword::width - 1;

/// The password of a protected logger's own menu has so many digits.
inline constexpr int MenuPasswordLength = 12;

/// Trims the password, fills or cuts it to 11 characters and scrambles them with the key of the settings.
ScrambledPassword EncryptPW(const QString& password);
/// The password without blanks at its ends.
QString DecryptPW(const ScrambledPassword& field);

/// Whether the trimmed password is long enough and draws on enough of the four ASCII groups: special characters,
/// digits, upper-case and lower-case letters.
bool UT_ANALYZE_Password(const QString& password, int minimumLength, int requiredGroups);

} // namespace keldra
