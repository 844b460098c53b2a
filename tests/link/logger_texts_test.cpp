/*
 * Compares the texts shown for measured values, status bits and critical errors with literal
 * expectations. The number and status tests call plain functions, while the error tests run in the
 * ProgramTest fixture, which collects message boxes and can switch the texts to English.
 */
#include "link/critical_errors.h"
#include "link/value_texts.h"

#include "shell/language.h"
#include "support/program_test.h"

#include <limits>

namespace keldra::test {
namespace {

using testing::FieldsAre;

TEST(WertFormat, WritesNumbersAndStatusWords) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Ties go to the even digit (2.5 gives 2, 3.5 gives 4) and a value that rounds to zero loses
    // its sign. Decimals of 7, -1 or 400 fall back to one. Above 99'999'900 a value stands for a
    // status and its fraction is ignored, so 99'999'901.3 gives Open-Ch. The flag stays false for
    // OK and SDI_WfV although they are words too.
    const struct {
        double value;
        int decimals;
        QString text;
        bool status;
    } cases[] = {
        {2.5, 0, "2", false},
        {3.5, 0, "4", false},
        {-0.125, 2, "-0.12", false},
        {-0.004, 2, "0.00", false},
        {1234.5, 6, "1234.500000", false},
        {1.26, 7, "1.3", false},
        {1.26, -1, "1.3", false},
        {-1e20, 400, "-100000000000000000000.0", false},
        {99'999'900.0, 2, "99999900.00", false},
        {99'999'900.4, 2, "? 99999900 ?", true},
        {99'999'901.3, 2, "Open-Ch", true},
        {99'999'902.5, 2, "No-S-Da", true},
        {99'999'927, 2, "? 99999927 ?", true},
        {99'999'955, 2, "SDI_WfV", false},
        {99'999'980, 2, "OK", false},
        {99'999'999, 2, "No-Data", true},
        {1e20, 2, "? 100000000000000000000 ?", true},
        {infinity, 2, "? inf ?", true},
        {-infinity, 2, "? -inf ?", true},
        {std::numeric_limits<double>::quiet_NaN(), 2, "? nan ?", true},
    };
    for (const auto& [value, decimals, text, status] : cases)
        EXPECT_THAT(WertFormat(value, decimals), FieldsAre(text, status));
    // Written out, this value has 309 digits before the point; reading it back unchanged shows
    // that the text was not cut.
    EXPECT_EQ(WertFormat(-1e308, 6).text.toDouble(), -1e308);
}

TEST(Status_Format, NamesTheShownBitsInOrder) {
    // Bit 3 adds nothing, not even the five blanks that follow a name.
    EXPECT_EQ(Status_Format(0b1000), "");
    EXPECT_EQ(Status_Format(0b1011), "POWER_ON     RTC_DAY_TIME_CHANGED     ");
    // Bits 8 and 9 add just their five blanks, which makes ten.
    EXPECT_EQ(Status_Format(0x300), QString(10, u' '));
    EXPECT_EQ(Status_Format(0x8001'0000), "STS_VDL_MODEM_GPRS_FAILED     STS_FIRMWARE_UPDATE     ");
}

using CriticalErrors = ProgramTest;

TEST_F(CriticalErrors, AnErrorWithoutANameIsNotReportedAsOk) {
    EXPECT_EQ(Critical_Error_Text(9), "Logger: Kritischer Fehler 9!");
    EXPECT_EQ(Critical_Error_Text(252), "Logger: Kritischer Fehler 252!");
    EXPECT_EQ(Critical_Error_Text(253), "Bitte Logger an der Bedieneinheit entsperren!");
    // 254 and 255 lie just past 253, the last number with an error text, and are treated like 0.
    for (const int number : {0, 254, 255, -2, 999})
        EXPECT_EQ(Critical_Error_Text(number), "Abfrage OK!") << number;
}

TEST_F(CriticalErrors, AFailedOpeningCheckShowsAnErrorBox) {
    Msg_Hallo_Error(nullptr, -1);
    EXPECT_THAT(user.boxes, testing::ElementsAre(
                                FieldsAre("Der Logger antwortet nicht!", "KELDRA_Q7_Plt", BoxStyle{BoxIcon::Error})));
}

TEST_F(CriticalErrors, EnglishHasEveryText) {
    folder.useEnglish();
    EXPECT_EQ(Critical_Error_Text(-1), "The logger does not answer!");
    EXPECT_EQ(Critical_Error_Text(8), "Logger: Critical error 8!");
    for (int number = 0; number <= 1000; ++number)
        EXPECT_NE(Critical_Error_Text(number), MissingTextMarker) << number;
}

} // namespace
} // namespace keldra::test
