/*
 * Parses lists of start words into StartModes and checks the modes, the window title and the
 * caption that result, then the words passed on for a restart. The parser gets the words, an id
 * and the settings as arguments, so these tests need no fixture.
 */
#include "shell/command_line.h"

#include "shell/settings.h"
#include "support/program_test.h"

namespace keldra::test {
namespace {

TEST(CommandLine, EachWordChangesItsOwnModeWhereverItStands) {
    // Words are found inside an argument and in either case: "plant" holds LAN, and "/what?/path"
    // holds the question mark.
    const std::pair<QString, bool StartModes::*> cases[] = {
        {"multi_inst", &StartModes::multipleInstances},
        {"-Qv_TaR", &StartModes::extendedMode},
        {"plant", &StartModes::lanMode},
        {"/ExtDac", &StartModes::extDacEnabled},
        {"mb232", &StartModes::modbusRtuOnRs232},
        {"NOMW", &StartModes::mouseWheelEnabled},
        {"/what?/path", &StartModes::showUsage},
    };
    const StartModes usual;
    for (const auto& [word, changed] : cases) {
        const StartModes modes = parseCommandLine({"other", word}, "orvant-7", {});
        // Compares with the defaults instead of with true, because a word may also switch a mode
        // off. A word that changes a second mode of the table fails here too.
        for (const auto& [name, mode] : cases)
            EXPECT_EQ(modes.*mode != usual.*mode, mode == changed) << qPrintable(word) << ", " << qPrintable(name);
    }
}

TEST(CommandLine, TitleShowsTheModes) {
    struct Case {
        QStringList words;
        QString id, title, caption;
    };
    // The first case has an empty id: LAN then leaves both the title and lanMode unchanged. The
    // extended mode alone alters the title but not the caption.
    const Case cases[] = {
        {{"LAN"}, "", "KELDRA_Q7_Plt", "KELDRA"},
        {{"QV_TAR"}, "ORVANT", "KELDRA_Q7_Plt - HD - ", "KELDRA"},
        {{"LAN", "Qv_TaR"}, "ORVANT", "KELDRA_Q7_Plt   *A_M* - LAN - ", "KELDRA_Q7_Plt   *A_M* - LAN - "},
    };
    for (const auto& [words, id, title, caption] : cases) {
        const StartModes modes = parseCommandLine(words, id, {});
        EXPECT_EQ(modes.title, title);
        EXPECT_EQ(modes.caption, caption);
        EXPECT_EQ(modes.lanMode, title.contains("LAN"));
    }
}

TEST(CommandLine, WordOfTheExtendedModeIsASetting) {
    EXPECT_TRUE(parseCommandLine({"sesame"}, {}, {.extendedModeWord = "sesame"}).extendedMode);
    // A word from the settings replaces Qv_TaR and is not an addition to it.
    EXPECT_FALSE(parseCommandLine({"Qv_TaR"}, {}, {.extendedModeWord = "sesame"}).extendedMode);
    EXPECT_FALSE(parseCommandLine({"Qv_TaR"}, {}, {.extendedModeWord = ""}).extendedMode);
}

TEST(CommandLine, RepeatedRestartsKeepTheWordsAndAddTheirOwnOnce) {
    // The inner call already puts MULTI_INST in front; the outer one must not add a second. "a b"
    // has to stay one argument despite its space.
    EXPECT_THAT(restartWords(restartWords({"NOMW", "a b"})), testing::ElementsAre("MULTI_INST", "NOMW", "a b"));
}

} // namespace
} // namespace keldra::test
