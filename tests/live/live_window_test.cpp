/*
 * Drives the live window against the simulated logger and checks its titles, cells, links and
 * messages. A test first sets up the station, the logger's behaviour and the steps, then calls
 * play(), which stores the station, opens the window and moves the clock through the steps. What
 * depends on the running window is therefore checked inside a step, and what adds up over the run,
 * such as connections and messages, behind play().
 */
#include "link/logger_operation.h"
#include "live/live_test.h"
#include "shell/messages.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString stopped = "Momentanwerte     --- STOP ---";

class LiveWindow : public LiveTest {
protected:
    LiveWindow() { logger.measurements.fixedValues[2] = 21.5; }

    /// A station with channel 18 alone, at the same logger's UDP address.
    void storeOtherStation() {
        enableUdp();
        Station_Record other = stationNamed("Other");
        other.Host = station.Host;
        other.UDP_Port = station.UDP_Port;
        // Slot 17 is channel 18, which the first station does not use, so a text in row(18) tells
        // whose labels are on display.
        other.Kanal_Active[17] = 1;
        other.Kanal_Short_Name[17] = "Level";
        other.Kanal_Unit[17] = "cm";
        store(other);
    }
};

TEST_F(LiveWindow, DoesNotOpenWithoutItsStation) {
    // play() would store the station and make it the current one, so this test opens the window
    // itself, with a name that it has not stored.
    WorkspaceRecord.Current_Station = "Gone";
    KPMOMENTAN_SHOW(nullptr);
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_No_Station_Selected.text()));
}

TEST_F(LiveWindow, OpensIdleWithTheChannelsLabelledByKind) {
    ExtendedMode = true;
    after(5s, [&] {
        EXPECT_EQ(title(), "Momentanwerte   *A_M*");
        EXPECT_EQ(ui->text("STATION"), "Demo Station");
        EXPECT_TRUE(ui->find("STATION").hasFocus());
        EXPECT_EQ(cell("KANAL", 12).text(), "S13");
        EXPECT_EQ(cell("KANAL", 12).backgroundColor(), (Rgb{128, 255, 255}));
        EXPECT_EQ(row(3), "||");
    });
    play();
    EXPECT_EQ(logger.acceptedConnections, 0);
}

TEST_F(LiveWindow, IsTidyInBothLanguages) {
    logger.measurements.fixedValues[3] = 99'999'924; // the widest status word
    for (const bool english : {false, true}) {
        if (english)
            folder.useEnglish();
        after(0s, [&] { ui->inspect(); });
        clickAfter(0s, "CMDSTANDARD");
        after(1s, [&] { ui->selectTab("TAB", 1); });
        after(2s, [&] { ui->inspect("running"); });
        play();
    }
}

TEST_F(LiveWindow, ANewModeStartsWhenTheOldOneHasClosedItsLink) {
    enableUdp();
    logger.onRequest = [&](const sim::Request&) { EXPECT_EQ(logger.openTcpConnections(), 1); };
    const std::pair<const char*, const char*> modes[] = {{"CMDSTANDARD", "Momentanwerte     --- Standard ---"},
                                                         {"CMDRAW", "Momentanwerte     --- Rohwerte ---"},
                                                         {"CMDUDP", "Momentanwerte     --- UDP (nur per Ethernet) ---"},
                                                         {"CMDSTANDARD", "Momentanwerte     --- Standard ---"}};
    for (const auto& mode : modes) {
        // The steps run inside play(), after this loop; they may refer to mode because it names an
        // element of modes, which is still there. The new mode must start between 190 and 210 ms
        // after the click, and the title shows the stop until then.
        clickAfter(1s, mode.first);
        after(190ms, [&] {
            EXPECT_EQ(title(), stopped);
            EXPECT_EQ(logger.openTcpConnections(), 0);
        });
        after(20ms, [&] { EXPECT_EQ(title(), mode.second); });
    }
    play();
    // Three of the four modes use TCP, with one connection each; the UDP mode sends its one
    // request without a connection.
    EXPECT_EQ(logger.acceptedConnections, 3);
    EXPECT_EQ(logger.udp.requests, 1);
}

TEST_F(LiveWindow, StoppingFreezesTheDisplay) {
    clickAfter(0s, "CMDSTANDARD");
    clickAfter(1500ms, "CMDSTOP");
    after(5s, [&] {
        EXPECT_EQ(title(), stopped);
        EXPECT_EQ(value(3), "21.50");
        // The clock starts at 14:07:09 and stands at 14:07:15.5 here, 6.5 s later; the display
        // keeps the second of the last answer before the stop.
        EXPECT_EQ(time(), "05.03.2024    14.07.10");
        EXPECT_EQ(logger.openTcpConnections(), 0);
    });
    play();
}

TEST_F(LiveWindow, ClosesAfterTheLinkAlsoWhileAnAnswerIsAwaited) {
    station.Timeout_Index = 9;
    // Silence for this one command lets the opening check pass, so the cycle hangs in its wait for
    // values when the window is closed.
    logger.misbehave(fault::silence(), onCommand(code::GetLiveValues));
    clickAfter(0s, "CMDSTANDARD");
    after(2s, [&] {
        ui->closeFrame();
        EXPECT_TRUE(ui->isOpen());
    });
    after(210ms, [&] { EXPECT_FALSE(ui->isOpen()); });
    play();
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_F(LiveWindow, ClosesDuringTheOpeningCheckOfASilentLogger) {
    station.Timeout_Index = 9;
    logger.misbehave(fault::silence());
    clickAfter(0s, "CMDSTANDARD");
    clickAfter(1s, "CMDEXIT");
    after(210ms, [&] { EXPECT_FALSE(ui->isOpen()); });
    play();
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Aborted.text())) << "the logger is not blamed for the stop";
}

TEST_F(LiveWindow, ClosingCancelsAStartThatIsPending) {
    clickAfter(0s, "CMDSTANDARD");
    // A mode starts about 200 ms after its click, so this exit comes before the link is opened.
    clickAfter(100ms, "CMDEXIT");
    play();
    EXPECT_EQ(logger.acceptedConnections, 0);
}

TEST_F(LiveWindow, ALinkThatDoesNotOpenClosesTheWindow) {
    logger.stopListening();
    clickAfter(0s, "CMDSTANDARD");
    after(1s, [&] { EXPECT_FALSE(ui->isOpen()); });
    play();
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Port_Error.text()));
}

TEST_F(LiveWindow, AnotherStationsLoggerShowsNoValues) {
    station.Name = "Elsewhere";
    clickAfter(0s, "CMDRAW");
    after(3s, [&] {
        EXPECT_TRUE(ui->isOpen());
        EXPECT_EQ(title(), "Momentanwerte     --- Rohwerte ---");
        EXPECT_EQ(row(3), "||");
    });
    play();
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("Demo Station")));
}

TEST_F(LiveWindow, ACycleKeepsItsStationAndTheNextOneClearsAwayTheOldValues) {
    storeOtherStation();
    // With no answer to the second station's cycle, the cells show what the clearing left and not
    // new values.
    logger.udp.silent = true;
    clickAfter(0s, "CMDSTANDARD");
    after(500ms, [&] { ui->selectTab("TAB", 1); });
    after(1s, [&] {
        ui->selectTab("TAB", 0);
        ui->choose("STATION", "Other");
        logger.measurements.fixedValues[2] = 22;
    });
    after(1s, [&] {
        // The station chosen a second ago changes nothing yet: the running cycle keeps its labels
        // and still takes new values, 22 instead of 21.5.
        EXPECT_EQ(row(3), "Temperature|22.00|°C");
        EXPECT_NE(windCell("WERTAVR2", 0).text(), "");
        ui->click("CMDUDP");
    });
    after(1s, [&] {
        EXPECT_EQ(row(18), "Level||cm");
        EXPECT_EQ(time(), "");
        for (const Label* old : {&cell("SENSOR", 2), &cell("WERT", 2), &cell("EINHEIT", 2), &windCell("SENSOR", 0),
                                 &windCell("WERTAVR2", 0)}) {
            EXPECT_EQ(old->text(), "");
            EXPECT_EQ(old->backgroundColor(), std::nullopt);
        }
    });
    play();
}

TEST_F(LiveWindow, AStationChosenDuringTheOpeningCheckDoesNotNameTheOldOnesValues) {
    storeOtherStation();
    // The check starts at about 200 ms and its answer is 500 ms late, so the choice at 400 ms
    // falls inside it.
    logger.misbehave(fault::lateAnswer(500ms), onCommand(code::GetStatus));
    clickAfter(0s, "CMDSTANDARD");
    after(400ms, [&] { ui->choose("STATION", "Other"); });
    after(1s, [&] {
        EXPECT_EQ(row(3), "Temperature|21.50|°C");
        EXPECT_EQ(row(18), "||");
    });
    play();
}

} // namespace
} // namespace keldra::test
