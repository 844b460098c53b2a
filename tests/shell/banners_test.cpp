/*
 * Opens one banner of each kind, first in German and then with a small language file, and compares
 * the text in its field MeldText. The banners of a round stay open together until their texts are
 * read, so none may depend on being the sole one.
 */
#include "shell/windows/banners.h"

#include "shell/language.h"
#include "support/program_test.h"
#include "support/window_driver.h"

namespace keldra::test {
namespace {

using Banners = ProgramTest;

TEST_F(Banners, EachShowsItsOwnTextAndTheLockedDatabaseIsEnglishInEveryLanguage) {
    using enum BannerKind;
    const QString locked = "Database  is locked, please wait ....";
    struct Case {
        BannerKind kind;
        QString german, translated;
    };
    const Case cases[] = {
        {BITTEWARTEN, "Die Anzeige wird aktualisiert.       Bitte warten ...", "Updating_|"},
        {LADESENSOR, "Sensorbibliothek laden.       Bitte warten ...", MissingTextMarker},
        {MELDUNG, "Der Befehl wird ausgeführt.       Bitte warten ...", "Running"},
        {DATABASELOCKED, locked, locked},
    };
    // LADESENSOR has no section here, so its banner has to show the missing-text marker. The entry
    // for DATABASELOCKED is a decoy that must not appear. Underscore and bar in "Updating_|" stay
    // as written, whereas UT_GETMSG_Text would turn them into a space and a line break.
    folder.write("TEST.INI", "[BitteWarten]\nMeldText=Updating_|\n[Meldung]\nMeldText=Running\n"
                             "[DATABASELOCKED]\nMeldText=Translated\n");
    for (const bool german : {true, false}) {
        setCurrentLanguage(german ? BuiltInLanguage : "TEST");
        // All at once, as a library that loads while the editor fills its pages.
        std::vector<std::unique_ptr<BannerWindow>> open;
        for (const Case& banner : cases)
            open.push_back(std::make_unique<BannerWindow>(nullptr, banner.kind));
        for (std::size_t index = 0; index < open.size(); ++index) {
            EXPECT_EQ(WindowDriver(*open[index]).text("MeldText"),
                      german ? cases[index].german : cases[index].translated)
                << german << ' ' << index;
        }
    }
}

} // namespace
} // namespace keldra::test
