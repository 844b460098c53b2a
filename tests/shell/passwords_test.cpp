/*
 * Checks how a password becomes a scrambled field of fixed size and back, and how the password
 * rule counts length and character groups.
 */
#include "shell/passwords.h"

#include "shell/settings.h"
#include "support/program_test.h"

namespace keldra::test {
namespace {

using Passwords = ProgramTest;

TEST_F(Passwords, AreTrimmedFilledAndScrambledWithTheKeyOfTheSettings) {
    settings().scrambleKey = 0x01;
    // Eleven Latin-1 bytes, filled up with spaces, are each combined with the key by exclusive or,
    // and a zero byte ends them: b (0x62) becomes c (0x63), and a space (0x20) becomes an
    // exclamation mark (0x21).
    EXPECT_TRUE(bytesEqual(EncryptPW("  bdfä ").view(), QByteArrayView("ceg\xE5!!!!!!!\0", 12)));
    EXPECT_EQ(DecryptPW(EncryptPW("  bd fä ")), "bd fä");
    EXPECT_EQ(DecryptPW(EncryptPW("0123456789abc")), "0123456789a");
}

TEST_F(Passwords, FieldOfZeroBytesSurvivesBeingShownAndReadBack) {
    const QString shown = DecryptPW({});
    // A space at either end would be trimmed when the shown text is encrypted again, and the zero
    // bytes would not come back.
    EXPECT_TRUE(std::ranges::all_of(shown, [](QChar c) { return c.isPrint() && !c.isSpace() && c.unicode() > 0x7F; }));
    EXPECT_EQ(EncryptPW(shown), ScrambledPassword());
}

TEST_F(Passwords, RuleCountsTrimmedLengthAndAsciiGroups) {
    struct Case {
        QString password;
        int length;
        int groups;
    };
    // The fourth password consists of neighbours of the ASCII ranges, such as / before 0 and :
    // after 9, which must count as neither digits nor letters. Letters and digits outside ASCII
    // add length but no group.
    for (const auto& [password, length, groups] : {Case{"Abcdefg1", 8, 3}, Case{"  abcd  ", 4, 1}, Case{"aZ0_", 4, 4},
                                                   Case{"!/:@[`{\x7F", 8, 1}, Case{"Ä ü²\t§", 6, 0}}) {
        SCOPED_TRACE(password.toStdString());
        EXPECT_TRUE(UT_ANALYZE_Password(password, length, groups));
        // One more than the exact length or number of groups has to fail, so a count that is too
        // high is noticed as well.
        EXPECT_FALSE(UT_ANALYZE_Password(password, length + 1, groups));
        EXPECT_FALSE(UT_ANALYZE_Password(password, length, groups + 1));
    }
}

} // namespace
} // namespace keldra::test
