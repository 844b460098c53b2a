/*
 * Drives the utility window and the get-and-send round trip against a simulated logger, with a
 * foreign frame set to come ahead of its answers. The fixture's helper repeats a trial for each
 * kind of frame and each lead time, on the same station and logger. What one round leaves in the
 * message list, the command list or the clear counter would therefore count against the next, so a
 * trial takes them all out as it checks them.
 */
#include "link/configuration.h"
#include "shell/workspace.h"
#include "support/window_driver.h"
#include "transfer/get_configuration.h"
#include "transfer/transfer_test.h"
#include "utilities/utility_window.h"

namespace keldra::test {
namespace {

using namespace sim::code;
using testing::ElementsAre, testing::IsEmpty;

/// A line that others share, or one that echoes: a frame for or from another station comes ahead of every answer,
/// with the station's five retries.
class SharedLine : public TransferTest {
protected:
    SharedLine() {
        station.Retries = 5;
        station.Transfer_Mode = TransferMode::Clean;
        installStation();
        WorkspaceRecord.Current_Station = station.Name.text();
    }

    // Runs the trial once per pair of frame kind and lead time: eight times by default, four when
    // the caller names a single kind. The trace tells which pair a failure belongs to.
    void aheadOfEveryAnswer(const std::function<void()>& trial, std::initializer_list<sim::Foreign> others = {
                                                                    sim::Foreign::Sender, sim::Foreign::Receiver}) {
        for (const sim::Foreign who : others) {
            for (const Milliseconds ahead : {1ms, 5ms, 100ms, 240ms}) {
                SCOPED_TRACE(testing::Message() << (who == sim::Foreign::Sender ? "from another, " : "for another, ")
                                                << ahead.count() << " ms ahead");
                logger.behave();
                logger.misbehave(fault::foreignFrameFirst(who, ahead));
                trial();
            }
        }
    }
};
INSTANTIATE_TEST_SUITE_P(, SharedLine, overTcpAndSerial(), testing::PrintToStringParamName());

TEST_P(SharedLine, AClearAndAFactoryResetReachTheLoggerOnceAndAreReportedDone) {
    // The handler has to be registered before KPUTILITY_SHOW opens the window. All rounds run in
    // that one window, and CMDEXIT is clicked after the last.
    windows.whenOpens("KPUTILITY", [&](WindowDriver& ui) {
        aheadOfEveryAnswer([&] {
            for (const char* button : {"cmdClearMemory", "cmdFactoryReset"}) {
                // The question comes up during the click, so its answer has to be waiting
                // beforehand.
                user.willAnswer(Answer::Yes);
                ui.click(button);
            }
            EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("wirklich löschen?"), HasText("wurde gelöscht"),
                                                         HasText("zurücksetzen?"), HasText("wurde auf seine Werks")));
            // ElementsAre wants exactly these four commands, so a retry that sent ClearMemory or
            // Reset a second time would fail here.
            EXPECT_THAT(logger.takeCommands(), ElementsAre(GetCriticalError, ClearMemory, GetCriticalError, Reset));
            // The exchange puts the counter back to 0 for the next round.
            EXPECT_EQ(std::exchange(logger.memoryClears, 0), 2) << "one by the clear, one by the factory reset";
        });
        ui.click("CMDEXIT");
    });
    KPUTILITY_SHOW(nullptr);
}

TEST_P(SharedLine, AGetAndACleanSendWork) {
    const auto getAndSend = [&] {
        user.willAnswer(Answer::Yes);
        const std::optional<Station_Record> fetched = getConfiguration(host);
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("überschrieben")));
        EXPECT_TRUE(fetched);
        Station_Record stored = storedStation();
        // The stored station, built into an image again, must match what the logger holds. This is
        // compared before the send below, which writes to the logger.
        const Cfg_Image rebuilt = Build_CFG_Records(BuildMode::SilentAboutFiles, stored).records;
        EXPECT_TRUE(bytesEqual(sim::Configuration(bytesOf(rebuilt)).image(), logger.configuration.image()));

        EXPECT_TRUE(send(stored, TransferMode::Clean));
        EXPECT_THAT(messages, IsEmpty());
        EXPECT_EQ(std::exchange(logger.memoryClears, 0), 1);
        return logger.takeCommands();
    };
    // A run without foreign frames gives the reference. A command repeated because of such a frame
    // would make the later lists differ from it.
    const Commands alone = getAndSend();
    // On a serial line a send asks whichever logger answers, so there a frame from another one is taken for its answer.
    if (GetParam() == Transport::Serial)
        aheadOfEveryAnswer([&] { EXPECT_EQ(getAndSend(), alone); }, {sim::Foreign::Receiver});
    else
        aheadOfEveryAnswer([&] { EXPECT_EQ(getAndSend(), alone); });
}

} // namespace
} // namespace keldra::test
