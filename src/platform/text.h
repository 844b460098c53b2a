#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace keldra {

/// Windows-1252, the code page of records, files and the logger. Every byte survives decoding and encoding again.
QString fromAnsi(QByteArrayView bytes);
/// A character that Windows-1252 lacks becomes "?".
QByteArray toAnsi(QStringView text);
/// Whether Windows-1252 has the character, so that `toAnsi` keeps it.
bool isAnsi(QChar character);

/// UTF-8 of at most `limit` bytes, cut after the last whole character that fits.
QByteArray toUtf8(QStringView text, qsizetype limit);

/// These remove blanks only; `QString::trimmed` also takes tabs, line breaks and no-break spaces.
QString trimBlanks(QStringView text);
QString trimTrailingBlanks(QStringView text);

/// The text cut or filled with blanks to exactly `width` characters.
QString padded(const QString& text, qsizetype width);

/// The number that the text begins with after any blanks, else 0. The decimal sign is a point in every locale.
double numericValue(QStringView text);
/// `numericValue`, rounded by `roundToInt32`.
std::int32_t integerValue(QStringView text);

/// Halves round to even, values out of range saturate, NaN gives 0.
std::int32_t roundToInt32(double value);

/// The value with exactly `decimals` digits after a point; a value that rounds to zero has no sign.
QString formatFixed(double value, int decimals);
/// The value with leading zeros to at least `digits` digits.
QString formatDigits(std::int64_t value, int digits);

} // namespace keldra
