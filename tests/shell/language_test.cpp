#include "shell/language.h"

#include "platform/files.h"
#include "support/program_test.h"
#include "support/source_tree.h"

#include <QRegularExpression>

#include <algorithm>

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

/// The sections of the forms that a file constructs: the last name that a constructor is given after its owner.
QStringList formSectionsOf(const QString& source) {
    static const QRegularExpression constructor(
        R"re(\b\w+\(\s*(?:owner|host)\s*,\s*"(\w+)"(?:\s*,\s*"(\w+)")?\s*\))re");
    QStringList sections;
    for (const QRegularExpressionMatch& found : constructor.globalMatch(source))
        sections << found.captured(found.hasCaptured(2) ? 2 : 1);
    return sections;
}

/// A lookup with its section in the call, and `text("key", german)` in the section of a form of its source file. Where
/// a source file names no section, as a form's base class does, the key has to be in some section at least.
TEST_F(Language, EveryTextLookedUpByItsKeyIsInTheEnglishFile) {
    folder.useEnglish();
    static const QRegularExpression lookup(
        R"re(\b(?:UT_GET_IniText|UT_INI_GetString|UT_GETMSG_Text|messageText)\(\s*"(\w+)"\s*,\s*"(\w+)")re");
    static const QRegularExpression formText(R"re(\btext\(\s*"(\w+)"\s*,)re");
    static const QRegularExpression heading(R"re(^\[(\w+)\])re", QRegularExpression::MultilineOption);
    QStringList everySection;
    for (const QRegularExpressionMatch& found :
         heading.globalMatch(readFile(sourceFile("resources/ENGLISH.INI")).value()))
        everySection << found.captured(1);
    const auto isIn = [](const QStringList& sections, const QString& key) {
        return std::ranges::any_of(
            sections, [&](const QString& section) { return UT_GET_IniText(section, key, {}) != MissingTextMarker; });
    };
    int found = 0;
    for (const SourceText& source : programSources()) {
        for (const QRegularExpressionMatch& call : lookup.globalMatch(source.text)) {
            ++found;
            EXPECT_TRUE(isIn({call.captured(1)}, call.captured(2)))
                << "[" << call.captured(1).toStdString() << "] " << call.captured(2).toStdString() << " of "
                << source.path.toStdString();
        }
        QStringList sections = formSectionsOf(source.text);
        if (sections.isEmpty())
            sections = everySection;
        for (const QRegularExpressionMatch& call : formText.globalMatch(source.text)) {
            ++found;
            EXPECT_TRUE(isIn(sections, call.captured(1)))
                << "[" << sections.join("] or [").toStdString() << "] " << call.captured(1).toStdString() << " of "
                << source.path.toStdString();
        }
    }
    EXPECT_GT(found, 0);
}

} // namespace
} // namespace keldra::test
