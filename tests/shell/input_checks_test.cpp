/*
 * Tests the check of complete IP addresses and the filters that judge one key at a time against
 * the text typed so far.
 */
#include "shell/input_checks.h"

#include <gtest/gtest.h>

namespace keldra::test {
namespace {

/// What a field holds after the keys were typed into it.
template <typename Filter>
std::string typed(const QString& keys, Filter filter) {
    QString text;
    for (const QChar key : keys) {
        const auto character = filter(text, key);
        // A filter can answer with another character than the key, with a backspace that deletes
        // the last one, or with nothing, which drops the key.
        if (character == u'\b')
            text.chop(1);
        else if (character)
            text += *character;
    }
    return text.toStdString();
}

TEST(InputChecks, AddressHasFourPartsUpTo255) {
    // Leading zeros are accepted up to three digits a part, so "010" passes and "0255" below does
    // not.
    for (const char* address : {"192.168.1.10", "0.0.0.0", "255.255.255.255", "010.001.0.1"})
        EXPECT_TRUE(Is_IP_Address(address)) << address;
    for (const char* other :
         {"", "1.2.3", "1..2.3", "256.1.1.1", "1.2.3.4.", "1.0255.0.1", "a.b.c.d", " 1.2.3.4", "+1.2.3.4", "1.2.3.٤"})
        EXPECT_FALSE(Is_IP_Address(other)) << other;
}

TEST(InputChecks, NumberTakesOnePointAndOneOfEachSign) {
    EXPECT_EQ(typed("-1,5.,-e +2+", UT_NUM_EditFilter), "-1.5+2");
    // The backspace removes the point, so the later comma may become one again.
    EXPECT_EQ(typed("1.\b2,3", UT_NUM_EditFilter), "12.3");
}

TEST(InputChecks, HexTakesOnlyItsDigits) {
    EXPECT_EQ(typed("0xFg a9\b-", UT_HEX_EditFilter), "0Fa");
}

TEST(InputChecks, LengthCountsUtf8BytesOfTheTrimmedText) {
    const auto fiveBytes = [](const QString& text, QChar key) { return UT_CHECK_Numeric(text, 5, key); };
    // ä and ö take four of the five bytes, ü would make six and is dropped, a still fits, and b
    // does not.
    EXPECT_EQ(typed("äöüab", fiveBytes), "äöa");
    // Leading spaces stay in the text but do not count. One € takes three bytes, so a and b fill
    // the field; deleting b makes room for d.
    EXPECT_EQ(typed("  €€abc\bd", fiveBytes), "  €ad");
}

} // namespace
} // namespace keldra::test
