#include "app/start_up.h"

#include "model/stores.h"
#include "sensors/sensor_pages.h"
#include "shell/program.h"
#include "shell/workspace.h"
#include "support/program_test.h"
#include "support/user_accounts.h"
#include "support/window_driver.h"

namespace keldra::test {
namespace {

using namespace std::chrono_literals;

/// A window that the start window opens, and the button that leaves it; without one its frame is closed.
struct Opened {
    QString name, exit = "CMDEXIT";
};

/// The buttons of the start window and the windows that they open; the menu and the help open none.
const std::pair<const char*, Opened> buttons[] = {
    {"CMDSTATION", {"KPSTATION", "EXIT"}}, {"CMDUTILITY", {"KPUTILITY"}}, {"CMDMOMENTAN", {"KPMOMENTAN"}},
    {"CMDMITTELWERT", {"KPMITTELWERT"}},   {"CMDTABELLE", {"KPSHOWCSV"}}, {"CMDGRAFIK", {"GRAFIK"}},
    {"CMDSENSOR", {"KPSENSOR"}},           {"CMDAKTOR", {"KPAKTOR"}},     {"CMDINFO", {"INFO"}}};

/// The entries of the extended menu that open a window. Adjusting the record lengths opens none.
const std::pair<int, Opened> menuEntries[] = {
    {1383, {"KPREADUSBSTICK"}},        {1392, {"KPSECURITY"}},          {1375, {"CSVFORMAT", "CMDABBRUCH"}},
    {1378, {"KPEXPORT", "BTNEXIT"}},   {1379, {"KPIMPORT", "BTNEXIT"}}, {1387, {"KPMYSENSORS", "BTNEXIT"}},
    {1380, {"KPEXPORT", "BTNEXIT"}},   {1381, {"KPIMPORT", "BTNEXIT"}}, {1388, {"PACKDATA"}},
    {1385, {"VIEWPDF", "EXIT"}},       {1377, {"KPSTATUSCODE"}},        {1389, {"KPEXPORT", "BTNEXIT"}},
    {1390, {"KPSENLISTE", "BTNEXIT"}}, {1384, {"KPGETLASTMW"}},         {1382, {"SPRACHE", ""}}};

class EveryWindow : public ProgramTest {
protected:
    EveryWindow() {
        prepareStoreWithPassword();
        folder.useEnglish();
        folder.write("empty", "");
    }

    /// The window is inspected behind every tab, and left by its exit button.
    void willInspect(const Opened& opened) {
        windows.whenOpens(opened.name, [opened](WindowDriver& ui) {
            ui.inspect();
            if (opened.name == u"KPSENSOR")
                inspectEverySensorPage(ui);
            if (opened.exit.isEmpty())
                ui.closeFrame(); // its only button would change the language
            else
                ui.click(opened.exit);
        });
    }
};

/// Each window that the start window's buttons and menu open, with the login before them, is inspected in turn.
TEST_F(EveryWindow, IsTidyInBothLanguages) {
    for (const char* language : {"DEUTSCH", "ENGLISH"}) {
        ASSERT_TRUE(GetSetLanguage_Write(language));
        windows.whenOpens("KPSTART", [&](WindowDriver& start) {
            windows.whenOpens("LOGIN", [](WindowDriver& ui) {
                ui.inspect();
                ui.choose("CBUSER", AdministratorName);
                ui.type("TXTPASSWORD", AdministratorPassword);
                ui.press(Qt::Key_Return);
            });
            clock.advance(500ms);
            ASSERT_TRUE(Login_OK);
            start.inspect();
            ASSERT_EQ(Create_Default_Station(), StoreResult::Done); // the live values and the retrieval need one

            for (const auto& [button, opened] : buttons) {
                willInspect(opened);
                start.click(button);
            }
            for (const auto& [command, opened] : menuEntries) {
                if (opened.name == u"KPIMPORT")
                    user.willChooseFile(folder.path("empty"));
                willInspect(opened);
                start.click("CMDMENU");
                start.chooseFromMenu(command);
            }
            start.click("CMDEXIT");
        });
        EXPECT_EQ(WINMAIN({"Qv_TaR"}), Ending::Exit); // in the extended mode, with every entry of the menu
        EXPECT_THAT(user.takeMessages(), testing::IsEmpty()) << "the station editor closes on an unchanged station";
    }
}

} // namespace
} // namespace keldra::test
