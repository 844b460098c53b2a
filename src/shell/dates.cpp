/*
 * Converts between calendar fields, day-count doubles, UNIX seconds and formatted text. dateValue
 * packs a date and time into a double, and split takes one apart; the field getters and both
 * formatters go through split, so they round alike and agree on when the next day begins. Invalid
 * input becomes 0 on the way in and a null Moment on the way out.
 */
#include "shell/dates.h"

#include "platform/clock.h"
#include "platform/text.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

namespace keldra {
namespace {

constexpr qint64 julianDayOfZero = 2'415'019; // 1899-12-30
constexpr int firstYear = 100;
constexpr int lastYear = 9999;
constexpr double beyondLastYear = 3e6;

struct Moment {
    QDate day; // null, and so with zero fields, when the date value is out of range
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// A null QDate has the year 0 and so fails here too.
bool isInRange(QDate day) {
    return day.year() >= firstYear && day.year() <= lastYear;
}

// Before day 0 the whole days count backwards while the fraction still counts forwards: -1.25 is 1899-12-29 06:00.
double dateValue(QDate day, QTime time) {
    if (!isInRange(day) || !time.isValid())
        return 0;
    const auto days = static_cast<double>(day.toJulianDay() - julianDayOfZero);
    // secsTo ignores milliseconds, so the fraction is made of whole seconds.
    const double fraction = static_cast<double>(QTime(0, 0).secsTo(time)) / SecondsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

Moment split(double date) {
    // Written as a negated comparison so that NaN is refused as well; the conversion to qint64
    // below needs a bounded number.
    if (!(std::abs(date) < beyondLastYear))
        return {};
    const double days = std::trunc(date);
    // Rounding can reach 86400, which carries into the day while the hour wraps to 0: 1.999999
    // gives 86399.9 seconds, rounded to 86400, hence day 2 at 00:00:00.
    const int seconds = roundToInt32(std::abs(date - days) * SecondsPerDay);
    const QDate day = QDate::fromJulianDay(julianDayOfZero + static_cast<qint64>(days) + seconds / SecondsPerDay);
    if (!isInRange(day))
        return {};
    return {day, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
}

// Rounded to the nearest second, halves to even.
double secondsSinceUnixEpoch(double date) {
    return std::nearbyint((date - UnixEpoch) / DaysPerSecond);
}

QString format(const Moment& moment, const QString& mask) {
    // Tokens are matched in upper case, so literal letters in the mask come out in upper case too.
    QString text = mask.toUpper();
    const auto putNumber = [&](QStringView token, int value) {
        for (qsizetype at = text.indexOf(token); at >= 0; at = text.indexOf(token, at))
            text.replace(at, token.size(), formatDigits(value, static_cast<int>(token.size())));
    };
    const auto putName = [&](QStringView token, QStringView picture) {
        if (text.contains(token))
            text.replace(token.toString(), QLocale().toString(moment.day, picture));
    };
    // YYYY must go before YY, which would otherwise match twice inside it and print the two-digit
    // year two times.
    putNumber(u"YYYY", moment.day.year());
    putNumber(u"YY", moment.day.year() % 100);
    putNumber(u"MM", moment.day.month());
    putNumber(u"DD", moment.day.day());
    putName(u"M*M", u"MMM");
    putName(u"M**M", u"MMMM");
    putName(u"D*D", u"ddd");
    putName(u"D**D", u"dddd");
    putNumber(u"HH", moment.hour);
    putNumber(u"NN", moment.minute);
    putNumber(u"SS", moment.second);
    return text;
}

} // namespace

double UT_TIMESERIAL(int year, int month, int day, int hour, int minute, int second) {
    return dateValue(QDate(year, month, day), QTime(hour, minute, second));
}

double UT_DATESERIAL(int year, int month, int day) {
    return UT_TIMESERIAL(year, month, day, 0, 0, 0);
}

double UT_NOW() {
    const QDateTime now = programClock().now();
    return dateValue(now.date(), now.time());
}

double daysSince(std::chrono::milliseconds start) {
    return std::chrono::duration<double>(programClock().ticks() - start).count() * DaysPerSecond;
}

int UT_YEAR(double date) {
    return split(date).day.year();
}

int UT_MONTH(double date) {
    return split(date).day.month();
}

int UT_DAY(double date) {
    return split(date).day.day();
}

int UT_HOUR(double date) {
    return split(date).hour;
}

int UT_MINUTE(double date) {
    return split(date).minute;
}

int UT_SECOND(double date) {
    return split(date).second;
}

std::uint32_t UT_WIN_TO_UNIX(double date) {
    const double seconds = secondsSinceUnixEpoch(date);
    // fmod brings the count into the range of llround, and the cast wraps negative results: one
    // second before 1970 is -1 and becomes 4294967295.
    return std::isfinite(seconds) ? static_cast<std::uint32_t>(std::llround(std::fmod(seconds, 0x1p32))) : 0;
}

std::optional<std::uint32_t> exactUnixSeconds(double date) {
    const double seconds = secondsSinceUnixEpoch(date);
    // NaN fails this test too. A moment less than half a second before 1970 rounds to zero and is
    // accepted.
    if (!(seconds >= 0 && seconds <= std::numeric_limits<std::uint32_t>::max()))
        return std::nullopt;
    return static_cast<std::uint32_t>(seconds);
}

// Days and the second of the day apart, as in a date value made from its fields: both are then the same double.
double UT_UNIX_TO_WIN(std::uint32_t seconds) {
    const std::uint32_t wholeDays = seconds / SecondsPerDay;
    return UnixEpoch + wholeDays + static_cast<double>(seconds % SecondsPerDay) / SecondsPerDay;
}

QString UT_FORMAT_DATE(double date, const QString& mask) {
    return format(split(date), mask);
}

QString UT_FORMAT_DATE24(double date, const QString& mask) {
    const Moment moment = split(date);
    // The test uses rounded fields, so 23:59:59.6 also prints as 24:00:00 of its own day. Without
    // isValid, an out-of-range date would print hour 24 instead of 0.
    const bool isMidnight = moment.day.isValid() && moment.hour == 0 && moment.minute == 0 && moment.second == 0;
    return format(isMidnight ? Moment{moment.day.addDays(-1), 24} : moment, mask);
}

} // namespace keldra
