/*
 * Runs Do_Get_Station() against the simulated logger. It connects, checks that the logger is the
 * selected station and hands the open link to a callback. The selected station reaches it through
 * Record_Buffer_Station, and Komm_Busy_Flag and Abbruch_Flag are shared with the rest of the
 * program, so check() sets them up and verifies afterwards that they are cleared and the
 * connection is closed. The last test covers the type text by itself.
 */
#include "link/station_check.h"

#include "link/clock_commands.h"
#include "link/critical_errors.h"
#include "model/keepers.h"
#include "shell/dates.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "support/logger_test.h"

#include <QTcpServer>

namespace keldra::test {
namespace {

class ConnectedStation : public LoggerTest {
protected:
    ConnectedStation() {
        station.Name = "Mast";
        station.Config_Date = UT_TIMESERIAL(2024, 1, 1, 0, 0, 0);
        logger.changeStation([](sim::StationView& view) {
            // The blanks around the name must not count as a difference.
            view.name = " Mast  ";
            // The same moment as Config_Date above, in seconds since 1970.
            view.configuredAt = 1'704'067'200;
        });
    }

    /// Whatever the outcome, the work is done only when the check is passed, and nothing stays open or set.
    StationCheck check() {
        bool worked = false;
        Record_Buffer_Station.store(station);
        // A leftover abort must be cleared at the start, or the check would stop at once.
        Abbruch_Flag = true; // left over
        const StationCheck result = Do_Get_Station(nullptr, [&](KPKommunikationsStruktur& link) {
            worked = Komm_Busy_Flag && KP_GetClock(link);
            // Set again during the work, to show that the flag is also cleared at the end.
            Abbruch_Flag = true;
        });
        clock.advance(1ms);
        EXPECT_EQ(worked, result == StationCheck::Passed);
        EXPECT_FALSE(Komm_Busy_Flag || Abbruch_Flag);
        EXPECT_EQ(logger.openTcpConnections(), 0);
        return result;
    }

    void expectStopWith(const QString& message) {
        EXPECT_EQ(check(), StationCheck::Stopped);
        EXPECT_EQ(user.takeMessages(), QStringList{message});
    }
};

TEST_F(ConnectedStation, IsTheSelectedOneUnlessItWasConfiguredASecondLater) {
    const double configured = station.Config_Date;
    // Config_Date counts days, hence the division by 86400. Half a second is tolerated, and so is
    // a logger whose configuration is older than the selected one.
    for (const double secondsLater : {0.0, 0.5, -1e6}) {
        station.Config_Date = configured - secondsLater / 86400;
        EXPECT_EQ(check(), StationCheck::Passed);
        // 14 is the clock request made by the callback; the two before it belong to the check
        // itself.
        EXPECT_THAT(logger.takeCommands(), testing::ElementsAre(24, 22, 14));
    }
    station.Config_Date = configured - 1.0 / 86400;
    expectStopWith("Die angeschlossene Station ist nicht mit der aktuell angewählten Station identisch!\n"
                   "Bitte überprüfen Sie die Einstellungen!\n\nDie angeschlossene Station hat den Namen:\nMast\n\n"
                   "Sie wurde zuletzt konfiguriert am:\n01.01.2024    00:00:00\n\n");
}

TEST_F(ConnectedStation, NeedsTheSameNameAndNumber) {
    // Upper and lower case count in the name.
    station.Name = "MAST";
    EXPECT_EQ(check(), StationCheck::Stopped);
    EXPECT_EQ(user.boxes.at(0).style, BoxStyle{BoxIcon::Error});
    user.takeMessages();

    folder.useEnglish();
    station.Name = "Mast";
    // Name and date agree again, so the differing numbers alone cause the stop.
    station.Link_Address = 1;
    station.Station_Number = 2;
    expectStopWith("The connected station is not the selected station!\nPlease check the settings!\n\n"
                   "The name of the connected station is:\nMast\n\n"
                   "It was last configured on:\n01.01.2024    00:00:00\n\n");
}

// The faults are added from the last step to the first and the earlier ones stay in place. Each
// message therefore shows that its step comes before those already broken: connection, critical
// error, status, type.
TEST_F(ConnectedStation, ReportsTheFirstThingThatIsWrong) {
    logger.typeText = "KELDRA V1.900";
    expectStopWith(Msg_Not_KELDRA_Q7.text());
    logger.misbehave(fault::silence(), onCommand(code::GetStatus));
    expectStopWith("Die Station antwortet nicht!\n");
    logger.criticalError = 2;
    EXPECT_EQ(check(), StationCheck::Stopped);
    EXPECT_THAT(user.takeMessages(), testing::ElementsAre(HasText(Critical_Error_Text(2))));
    logger.stopListening();
    EXPECT_EQ(check(), StationCheck::PortError);
    EXPECT_EQ(user.takeMessages(), QStringList{Msg_Port_Error.text()});
}

TEST_F(ConnectedStation, CanBeAbortedWhileTheConnectionIsBeingMade) {
    // Listens but does not answer, so the check is left waiting.
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    station.TCP_Port = mute.serverPort();
    station.Connect_Option = 1;
    Timer cancelButton;
    // Aborts only if the busy flag is set, which also proves that it is set this early. Otherwise
    // the check would run on and end in PortError.
    cancelButton.once(50ms, [] { Abbruch_Flag = Komm_Busy_Flag; });
    EXPECT_EQ(check(), StationCheck::Stopped);
    EXPECT_LT(clock.ticks(), 100ms);
    EXPECT_TRUE(user.boxes.empty());

    // The timer fires once, so this second run is not aborted.
    EXPECT_EQ(check(), StationCheck::PortError) << "left alone, it times out";
}

using LoggerTypeCheck = ProgramTest;

TEST_F(LoggerTypeCheck, AcceptsTheFamilyFromVersionTwo) {
    // The main version is compared as a number, so 10 is above 2, and surrounding blanks are
    // ignored. The rejected texts below show that the capitals and the V are required.
    for (const char* text : {"KELDRA V2.300", "  KELDRA V2.00 ", "KELDRA V10.1"})
        EXPECT_EQ(Logger_Type_Check(nullptr, text), LoggerType::Accepted) << text;
    EXPECT_TRUE(user.boxes.empty());
    for (const char* text : {"KELDRA V1.9999", "", "2.300", "keldra V2.300", "KELDRA 2.300"}) {
        EXPECT_EQ(Logger_Type_Check(nullptr, text), LoggerType::Rejected) << text;
        EXPECT_EQ(user.takeMessages(), QStringList{Msg_Not_KELDRA_Q7.text()});
    }
}

} // namespace
} // namespace keldra::test
