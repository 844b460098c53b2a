#include "shell/language.h"

#include "support/program_test.h"

namespace keldra::test {
namespace {

using Language = ProgramTest;

TEST_F(Language, TextsComeFromTheFileWithoutAGermanFallback) {
    folder.write("french.ini",
                 "; note\r\n[Start]\r\nPlain = a, b\\c \r\nMarks=one_two|three\r\nEmpty=\r\nAnsi=\xE9t\xE9\r\n"
                 "Quoted=\" x \"\r\nLong=" +
                     QByteArray(600, 'x'));
    EXPECT_EQ(UT_GET_IniText("Start", "Plain", "deutsch"), "deutsch");

    setCurrentLanguage("FRENCH");
    const std::pair<QString, QString> cases[] = {
        {"PLAIN", "a, b\\c"}, {"Marks", "one_two|three"},   {"Empty", ""},       {"Ansi", "été"},
        {"Quoted", " x "},    {"Long", QString(511, u'x')}, {"Absent", "§§§§§§"}};
    for (const auto& [key, text] : cases)
        EXPECT_EQ(UT_GET_IniText("start", key, "deutsch"), text);
    EXPECT_EQ(UT_GETMSG_Text("Start", "Marks"), "one two\nthree");
    EXPECT_EQ(UT_INI_GetString("Start", "Marks", "deutsch"), "one two|three");
}

} // namespace
} // namespace keldra::test
