/*
 * Checks the conversions between calendar fields, day numbers, Unix seconds and formatted text. A
 * date is a double: its whole part counts days from 30 December 1899, and its fraction is the time
 * of day. Most expectations compare doubles exactly, so a conversion that is off by the last bit
 * fails.
 */
#include "shell/dates.h"

#include "support/program_test.h"

#include <QLocale>

#include <limits>

namespace keldra::test {
namespace {

const QString full = "DD.MM.YYYY HH:NN:SS";

TEST(Dates, CountDaysFromTheEndOf1899) {
    EXPECT_EQ(UT_DATESERIAL(1970, 1, 1), UnixEpoch);
    // 4 January 1900 is day 5, and 21 of 24 hours are 0.875.
    EXPECT_EQ(UT_TIMESERIAL(1900, 1, 4, 21, 0, 0), 5.875);
    // Before day zero the time still counts away from zero: 29 December is -1 and six hours make
    // it -1.25, which is not 18:00 of the day before.
    EXPECT_EQ(UT_TIMESERIAL(1899, 12, 29, 6, 0, 0), -1.25);
    EXPECT_EQ(UT_FORMAT_DATE(-1.25, full), "29.12.1899 06:00:00");
}

TEST(Dates, SplitIntoTheFieldsThatTheyWereMadeOf) {
    const double date = UT_TIMESERIAL(2024, 2, 29, 23, 58, 57);
    EXPECT_THAT(
        (std::array{UT_YEAR(date), UT_MONTH(date), UT_DAY(date), UT_HOUR(date), UT_MINUTE(date), UT_SECOND(date)}),
        testing::ElementsAre(2024, 2, 29, 23, 58, 57));
    // Formatting rounds to the nearest second first, so 0.4 seconds before midnight carry over
    // into the day, month and year.
    EXPECT_EQ(UT_FORMAT_DATE(UT_DATESERIAL(2025, 1, 1) - 0.4 * DaysPerSecond, full), "01.01.2025 00:00:00");
}

TEST(Dates, ThatDoNotExistAreZero) {
    EXPECT_EQ(UT_DATESERIAL(2023, 2, 29), 0);
    EXPECT_EQ(UT_DATESERIAL(0, 0, 0), 0);
    EXPECT_EQ(UT_DATESERIAL(10'000, 1, 1), 0);
    // Hour 24 is refused as input, although UT_FORMAT_DATE24 writes it.
    EXPECT_EQ(UT_TIMESERIAL(2024, 1, 1, 24, 0, 0), 0);

    using Limits = std::numeric_limits<double>;
    // 2'958'466 would be 1 January 10000, one day past the last four-digit year, and -700'000 lies
    // before year 1.
    for (const double garbage : {Limits::quiet_NaN(), Limits::infinity(), 1e300, 2'958'466.0, -700'000.0}) {
        EXPECT_EQ(UT_FORMAT_DATE(garbage, full), "00.00.0000 00:00:00") << garbage;
        EXPECT_EQ(UT_FORMAT_DATE24(garbage, full), "00.00.0000 00:00:00") << garbage;
    }
    EXPECT_EQ(UT_WIN_TO_UNIX(Limits::quiet_NaN()), 0u);
}

TEST(Dates, NowIsTheProgramClockWithoutMilliseconds) {
    FakeClock clock;
    // The 999 milliseconds must be cut off; rounding would give second 12.
    clock.setNow(QDateTime(QDate(2031, 7, 8), QTime(9, 10, 11, 999)));
    EXPECT_EQ(UT_NOW(), UT_TIMESERIAL(2031, 7, 8, 9, 10, 11));
}

TEST(Dates, UnixSecondsSurviveTheRoundTripAndGiveTheDateOfTheirFields) {
    EXPECT_EQ(UT_WIN_TO_UNIX(UT_DATESERIAL(1970, 1, 2)), 86'400u);
    // One second before 1970 wraps round to the largest 32-bit value. exactUnixSeconds gives no
    // value for the same date.
    EXPECT_EQ(UT_WIN_TO_UNIX(UT_TIMESERIAL(1969, 12, 31, 23, 59, 59)), 0xFFFFFFFFu);
    EXPECT_EQ(UT_FORMAT_DATE(UT_UNIX_TO_WIN(0xFFFFFFFF), full), "07.02.2106 06:28:15");

    // The fixed seed yields the same 2000 values in every run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int i = 0; i < 2000; ++i) {
        const auto seconds = static_cast<std::uint32_t>(random());
        const double date = UT_UNIX_TO_WIN(seconds);
        ASSERT_EQ(UT_WIN_TO_UNIX(date), seconds);
        const QDateTime fields = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
        ASSERT_EQ(UT_FORMAT_DATE(date, full), fields.toString("dd.MM.yyyy HH:mm:ss"));
        const QTime time = fields.time();
        ASSERT_EQ(date, UT_TIMESERIAL(fields.date().year(), fields.date().month(), fields.date().day(), time.hour(),
                                      time.minute(), time.second()))
            << seconds; // a date from a logger compares equal to one shown and read back
    }
}

// The date is rounded to a whole second before the range is checked: 0.4 seconds before 1970 still
// give 0, a full second before gives nothing. At the upper end 06:28:15 is 0xFFFFFFFF, and the
// next second no longer fits.
TEST(Dates, ExactUnixSecondsAreOnlyThoseThat32UnsignedBitsHold) {
    const double almostHalfASecond = 0.4 * DaysPerSecond;
    const std::pair<double, std::optional<std::uint32_t>> cases[] = {
        {UnixEpoch, 0},
        {UnixEpoch - almostHalfASecond, 0},
        {UT_TIMESERIAL(1969, 12, 31, 23, 59, 59), std::nullopt},
        {UT_TIMESERIAL(2106, 2, 7, 6, 28, 15), 0xFFFF'FFFF},
        {UT_TIMESERIAL(2106, 2, 7, 6, 28, 16), std::nullopt},
        {UT_DATESERIAL(3000, 2, 28), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& [date, seconds] : cases)
        EXPECT_EQ(exactUnixSeconds(date), seconds) << UT_FORMAT_DATE(date, full).toStdString();
}

TEST(Dates, MasksAreUpperCasedAndNamesComeFromTheDesktop) {
    QLocale::setDefault(QLocale::German);
    // As the mask is upper-cased, "mm" is the month and minutes need "nn", and literal text such
    // as "Uhr" changes too. "dddd" is read as two day numbers; names need stars, D*D for the short
    // one and D**D for the long one.
    const std::pair<QString, QString> cases[] = {
        {"dd.mm.yyyy hh:nn:ss Uhr", "05.03.2024 14:07:09 UHR"},
        {"YY", "24"},
        {"MM/DD/YYYY", "03/05/2024"},
        {"dddd", "0505"},
        {"D**D, DD.M**M.YYYY", "Dienstag, 05.März.2024"},
    };
    const double date = UT_TIMESERIAL(2024, 3, 5, 14, 7, 9);
    for (const auto& [mask, expected] : cases)
        EXPECT_EQ(UT_FORMAT_DATE(date, mask), expected);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(UT_FORMAT_DATE(date, "D*D, DD M*M"), "Tue, 05 Mar");
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::system());
}

TEST(Dates, MidnightCanBeTheEndOfTheDayBefore) {
    const double midnight = UT_DATESERIAL(2024, 3, 1);
    EXPECT_EQ(UT_FORMAT_DATE24(midnight, full), "29.02.2024 24:00:00");
    // 1e-9 days are less than a tenth of a millisecond, so the date has to be rounded before it is
    // compared with midnight.
    EXPECT_EQ(UT_FORMAT_DATE24(midnight + 1e-9, full), "29.02.2024 24:00:00");
    EXPECT_EQ(UT_FORMAT_DATE24(midnight + DaysPerSecond, full), "01.03.2024 00:00:01");
}

} // namespace
} // namespace keldra::test
