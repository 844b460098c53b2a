/*
 * Pins down the exact bytes that record fields hold, and how text turns into ANSI bytes and
 * numbers and back, each test standing alone on literal values.
 */
#include "platform/fields.h"

#include "support/program_test.h"

namespace keldra::test {
namespace {

struct Sample {
    UInt8 flag;
    Int32 number;
    Double factor;
    FixedText<4> name;
    ZeroText<4> host;
};
// 1 + 4 + 8 + 4 + 4 bytes: any alignment padding between the fields would make the sum larger.
static_assert(Record<Sample> && sizeof(Sample) == 21);

TEST(Fields, AreLittleEndianPaddedAndUnaligned) {
    Sample sample{.flag = 1, .number = -2, .factor = 1.5};
    sample.name = "€ä";
    sample.host = "toolong";
    // The name is filled up with spaces (20), while the host gives its last byte to the terminator
    // and keeps only "too".
    EXPECT_TRUE(bytesEqual(bytesOf(sample), QByteArray::fromHex("01 feffffff 000000000000f83f 80e42020 746f6f00")));
    EXPECT_EQ(sample.name.text(), "€ä");
}

TEST(Fields, AShorterTextLeavesTheBytesBehindItsTerminator) {
    ZeroText<6> text;
    text = "abcde";
    text = "x";
    EXPECT_TRUE(bytesEqual(text.view(), QByteArrayView("x\0cde\0", 6)));
}

TEST(Fields, AnUnterminatedTextEndsWithItsField) {
    const auto texts = recordFrom<std::array<ZeroText<3>, 2>>("abcdef");
    EXPECT_EQ(texts[0].text(), "abc");
}

TEST(Fields, Utf8IsCutBetweenCharacters) {
    Utf8Text<5> text;
    // The text takes 2 + 3 bytes and the terminator one more, so the whole "€" goes rather than
    // its last byte.
    text = "ab€";
    EXPECT_EQ(text.text(), "ab");
    text = "a€b";
    EXPECT_EQ(text.text(), "a€");
}

TEST(Text, EveryAnsiByteSurvivesDecoding) {
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    EXPECT_EQ(toAnsi(fromAnsi(all)), all);
    EXPECT_EQ(fromAnsi("\x80\x89\x9F\xB0"), "€‰Ÿ°");
    // The emoji is two UTF-16 units but yields a single question mark.
    EXPECT_EQ(toAnsi(u"Ω😀"), "??");
}

TEST(Text, TheValueOfATextIsItsLeadingNumber) {
    // Halves go to the even neighbour (2.5 to 2, 3.5 to 4), a comma ends the number, and values
    // out of range stop at the limits of int.
    const std::pair<QString, int> cases[] = {
        {"", 0},    {"abc", 0},          {" 12 h", 12}, {"-7x", -7}, {"+3", 3}, {"2.5", 2},           {"3.5", 4},
        {"1,9", 1}, {"1e99", INT32_MAX}, {"5.", 5},     {".6", 1},   {"1e", 1}, {"-1e999", INT32_MIN}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(integerValue(text), value) << text.toStdString();
}

TEST(Text, NumbersAreFormattedWithAPointAndNoNegativeZero) {
    EXPECT_EQ(formatFixed(-1.256, 2), "-1.26");
    EXPECT_EQ(formatFixed(-0.0001, 2), "0.00");
    EXPECT_EQ(formatDigits(7, 4), "0007");
    // The width counts digits only, so the sign comes on top.
    EXPECT_EQ(formatDigits(-7, 2), "-07");
}

} // namespace
} // namespace keldra::test
