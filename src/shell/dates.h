#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

// A date value is a double: days since 1899-12-30 00:00, the fraction being the time of day. It is local wall-clock
// time, and so are the UNIX seconds here: no time zone is ever applied.

namespace keldra {

inline constexpr int SecondsPerDay = 86'400;
inline constexpr double DaysPerSecond = 1.0 / SecondsPerDay;
/// The date value of 1970-01-01 00:00:00.
inline constexpr double UnixEpoch = 25'569.0;

/// Fields that are no date and time of the years 100 to 9999 give 0.
double UT_TIMESERIAL(int year, int month, int day, int hour, int minute, int second);
double UT_DATESERIAL(int year, int month, int day);
/// The program clock's time, in whole seconds.
double UT_NOW();
/// The days, with their fraction, that have passed since `start`, a reading of the program clock's `ticks()`: a time
/// span that a change to or from summer time, or a clock set by hand, does not move.
double daysSince(std::chrono::milliseconds start);

// The fields of a date value, after rounding it to the nearest second. Outside the years 100 to 9999 all are 0.
int UT_YEAR(double date);
int UT_MONTH(double date);
int UT_DAY(double date);
int UT_HOUR(double date);
int UT_MINUTE(double date);
int UT_SECOND(double date);

/// Rounded to the nearest second; dates before 1970 and after 2106 come out modulo 2^32.
std::uint32_t UT_WIN_TO_UNIX(double date);
/// The seconds that `UT_WIN_TO_UNIX` gives, or nothing when 32 unsigned bits cannot hold them: before 01.01.1970
/// 00:00:00 and after 07.02.2106 06:28:15.
std::optional<std::uint32_t> exactUnixSeconds(double date);
double UT_UNIX_TO_WIN(std::uint32_t seconds);

/// The mask in upper case with its tokens replaced: YYYY, YY, MM, DD, HH, NN (minute), SS, and the names of the month
/// (M*M short, M**M full) and the weekday (D*D, D**D) in the language of the desktop.
QString UT_FORMAT_DATE(double date, const QString& mask);
/// As `UT_FORMAT_DATE`, but midnight is 24:00:00 of the day before.
QString UT_FORMAT_DATE24(double date, const QString& mask);

} // namespace keldra
