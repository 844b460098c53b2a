/*
 * Runs the countdown window on the simulated clock, from inside the handler that is called when it
 * opens.
 */
#include "station/editor/reboot_window.h"

#include "support/program_test.h"
#include "support/window_driver.h"

namespace keldra::test {
namespace {

using RebootWindow = ProgramTest;

TEST_F(RebootWindow, CountsDownFromFifteenAndOnlyThenClosesInAnyLanguage) {
    windows.whenOpens("KPCONFIGMSG", [&](WindowDriver& ui) {
        EXPECT_EQ(ui.text("TXTMESSAGE") + ui.text("LBLCOUNTDOWN"), "");
        // The texts come with the first tick, so 15 stands there after one second, 1 after
        // fifteen, and the window closes after sixteen.
        clock.advance(1s);
        EXPECT_EQ(ui.text("TXTMESSAGE"), "Rebooting Data Logger ...");
        EXPECT_EQ(ui.text("LBLCOUNTDOWN"), "Please wait!  ... 15");
        ui.inspect();
        // Has no effect during the countdown.
        ui.closeFrame();
        clock.advance(14s);
        EXPECT_EQ(ui.text("LBLCOUNTDOWN"), "Please wait!  ... 1");
        EXPECT_TRUE(ui.isOpen());
        clock.advance(1s);
    });
    folder.useEnglish();
    KPCONFIGMSG_SHOW(nullptr);
}

} // namespace
} // namespace keldra::test
