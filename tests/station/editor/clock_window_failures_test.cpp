/*
 * Lets the simulated logger fail at one chosen command and checks how the clock window reacts.
 * Each case names the command, the fault, the messages after the read and those after a press on
 * Set or Exit. The window's script runs after the read has ended, and the link must be closed
 * again whatever failed.
 */
#include "shell/messages.h"
#include "shell/program.h"
#include "station/editor/clock_window.h"
#include "support/logger_test.h"
#include "support/window_driver.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

using ClockWindowFailures = LoggerTest;

/// After a failed read the window stays, so that the user can set the clock all the same; after a set it goes.
TEST_F(ClockWindowFailures, AFailedReadLeavesTheWindowAndAnySetClosesIt) {
    // Without retries one bad answer is enough to fail the command.
    station.Retries = 0;
    installStation();
    const QString unanswered = "Der Logger antwortet nicht!";
    const struct {
        const char* what;
        int command;
        sim::Fault fault;
        QStringList readMessages;
        bool set;
        QStringList setMessages;
    } cases[]{
        {"no opening check", code::GetCriticalError, fault::silence(), {unanswered}, false, {}},
        {"no clock", code::GetClock, fault::corruptFrame(), {Msg_No_Response.text()}, false, {}},
        {"clock refused", code::SetClock, fault::refusal(), {}, true, {MSG_RTC_ERR.text()}},
        {"no opening check for the set", code::GetCriticalError, fault::silence(), {unanswered}, true, {unanswered}},
    };
    // The first and last cases share the fault and differ in the button: Set has to open the link
    // again and so reports the same failure a second time.
    for (const auto& [what, command, fault, readMessages, set, setMessages] : cases) {
        SCOPED_TRACE(what);
        // Clears the fault of the case before; otherwise two faults would act together.
        logger.behave();
        logger.misbehave(fault, onCommand(command));
        // Stays false if the window never opens, so the check after the call also proves that the
        // script ran.
        bool stayedAfterTheRead = false;
        windows.whenOpens("KPCLOCK", [&](WindowDriver& ui) {
            EXPECT_EQ(user.takeMessages(), readMessages);
            stayedAfterTheRead = ui.isOpen();
            ui.click(set ? "CMDSET" : "CMDEXIT");
            EXPECT_EQ(user.takeMessages(), setMessages);
            EXPECT_FALSE(ui.isOpen());
        });
        KPCLOCK_SHOW(nullptr);
        EXPECT_TRUE(stayedAfterTheRead);
        EXPECT_FALSE(Komm_Busy_Flag || Abbruch_Flag);
        EXPECT_EQ(logger.openTcpConnections(), 0);
    }
}

} // namespace
} // namespace keldra::test
