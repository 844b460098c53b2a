/*
 * Runs the station editor against a simulated logger and checks what sending, fetching, writing to
 * a medium, the clock, the identity and the password do to the logger, the stored station and the
 * window. The fixture holds one station record whose link settings lead to that logger; a test may
 * change the record before it opens an Editor on it. Answers and window handlers are registered
 * before the click that needs them, because a transfer runs to its end within that click. Timers
 * act during such a wait, which is how aborts and forbidden clicks are tested.
 */
#include "link/config_layouts.h"
#include "link/logger_operation.h"
#include "model/codes.h"
#include "model/sensor_library.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "station/editor_test.h"
#include "support/logger_test.h"

#include <QDir>
#include <QGuiApplication>

namespace keldra::test {
namespace {

using testing::ElementsAre, testing::IsEmpty;

class EditorTransfers : public LoggerTest {
protected:
    EditorTransfers() {
        Login_OK = true;
        station.Retries = 0;
        installStation();
    }

    // Queues the Yes for the warning that the logger's data will be erased and then sends. When
    // the message window opens, its handler moves the test clock on by 16 seconds instead of
    // letting them pass.
    void send(const Editor& editor) {
        user.willAnswer(Answer::Yes);
        windows.whenOpens("KPCONFIGMSG", [this](WindowDriver&) { clock.advance(16s); });
        editor.click("SEND");
    }

    // A folder inside the test's own folder plays the removable drive: it is entered in the
    // settings and then picked in the window. On a second call the folder already exists and mkdir
    // just returns false, so a test may write more than once.
    void writeMedium(const Editor& editor) {
        const QString stick = folder.path("stick");
        QDir().mkdir(stick);
        settings().removableFolders = {stick};
        user.willAnswer(Answer::Ok);
        windows.whenOpens("KPUSBLW", [&](WindowDriver& ui) {
            ui.choose("CBLAUFWERK", stick);
            ui.click("CMDOK");
        });
        editor.click("MEDIUM");
    }

    /// The logger never answers the command; a second into that wait, the user acts.
    void whileWaitingFor(int command, const std::function<void()>& act) {
        // Clears the fault set by an earlier call, so that a test can go through several commands
        // and have just the current one unanswered.
        logger.behave();
        logger.misbehave(fault::silence(), onCommand(command));
        // The command and the action are captured by copy, because requests arrive after this
        // function has returned. What the action itself refers to must live until the transfer
        // ends.
        logger.onRequest = [=, this](const sim::Request& request) {
            if (request.command == command)
                impatience_.once(1s, act);
        };
    }

private:
    // A member and not a local of whileWaitingFor, since it fires long after that function has
    // returned.
    Timer impatience_;
};

TEST_F(EditorTransfers, WhatIsTypedReachesTheLoggerAndComesBackFromIt) {
    Editor editor(station);
    editor.type("txtNumber", "42");
    // Index 0 of the list stands for an average of one minute, which is what the logger must
    // report further down.
    editor.choose("cboAverage", 0);
    send(editor);
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Warning_Data_Erase.text()));
    EXPECT_EQ(logger.address(), 42);
    EXPECT_EQ(logger.storedConfiguration.station().averageMinutes, 1);
    EXPECT_THAT(editor.text("lblConfigDate"), HasText("05.03.2024  14:07:"));
    EXPECT_THAT(editor.text("lblSendDate"), HasText("05.03.2024  14:07:"));

    // The list is moved away from the value that was sent. Without this, finding index 0 after the
    // GET would not show that the fetch had set it.
    editor.choose("cboAverage", 3);
    user.willAnswer(Answer::Yes);
    editor.click("GET");
    EXPECT_EQ(editor.find<List>("cboAverage").index(), 0);
    EXPECT_THAT(editor.text("lblReadDate"), HasText("05.03.2024  14:07:"));
}

TEST_F(EditorTransfers, NmeaSentencesAndShipSettingsReachTheLoggerAndComeBackFromIt) {
    Sensor_Record anemometer = *GetSensorDaten("Demo Anemometer");
    // The unit is stored before the station is sent, because it is the source of
    // Speed_Is_Metres_Per_Second in the expected sentence; nothing on the NMEA page sets it.
    anemometer.Sensor_Wind_Unit = WindUnit::MetresPerSecond;
    store(anemometer);
    Editor editor(station);
    // Clicks the boxes of a page first and then sets its lists. The map hands the lists out sorted
    // by name, not in the order in which they are written.
    const auto enter = [&](const char* name, const QStringList& boxes, const std::map<QString, int>& lists) {
        const WindowDriver page = editor.page(name);
        for (const QString& box : boxes)
            page.click(box);
        for (const auto& [list, index] : lists)
            page.choose(list, index);
    };
    editor.choose("cboMode", "Schiff 1Hz");
    editor.page("TCINTERFACE").choose("cboProtokoll(1)", "NMEA");
    enter("TMNMEA", {"SENTENCE(0)", "PORT(1)", "TRUE_WIND"}, {{"CHANNEL(0)", 2}, {"CHANNEL(1)", 1}, {"RATE(0)", 2}});
    enter("TMNMEA2", {"SENTENCE(3)", "PORT(16)"}, {{"CHANNEL(15)", 3}, {"XDR_DECIMALS(7)", 4}});
    editor.type("XDR_ID(7)", "AIR");
    enter("TMNMEA3", {"SENTENCE", "PORT(1)"}, {{"CHANNEL(0)", 5}, {"CHANNEL(7)", 2}});
    enter("TMSCHIFF", {"chkBordrechner", "chkZDA2RTC", "OPTRTC(1)"},
          {{"cboBRPort(1)", 2}, {"cboWindSensor(0)", 2}, {"cboWindSensor(1)", 1}, {"cboPTSTB(2)", 5}});
    send(editor);
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Warning_Data_Erase.text()));
    // What the editor holds after the send is kept as the reference for the comparison after the
    // fetch.
    const Station_Record sent = editor.readBack();

    // The logger counts channels and ports from 0, with -1 for none.
    const auto nmea = recordFrom<NmeaBlock>(logger.storedConfiguration.record(code::GetNmea));
    // Index 0 of a channel or port list means none, so logger values are one lower than the list
    // index: index 2 in CHANNEL(0) arrives as direction channel 1.
    const NmeaOutput onCom2{.Active = 1, .Ports = {0, 1}, .Rate = 2};
    EXPECT_EQ(nmea.Any_Active, 1);
    EXPECT_TRUE(recordsEqual(
        nmea.MWV, {.Output = onCom2, .True_Wind = 1, .Direction_Channel = 1, .Speed_Is_Metres_Per_Second = 1}));
    // The page numbers its sensors in one run, the record in groups of four: number 7 is group 1,
    // entry 3, since 7 = 1 * 4 + 3.
    EXPECT_EQ(bytesOf(nmea.XDR[1].Sensors[3]).toByteArray().toHex(), "0200000000000000000000004149520004000000");
    // Index 5 in CHANNEL(0) arrives as 4 in the first slot, and index 2 in CHANNEL(7) as 1 in the
    // seventh. The numbers of the page's fields are therefore not the slots of the record.
    EXPECT_THAT(nmea.MDA.Channels, ElementsAre(4, -1, -1, -1, -1, -1, 1, -1, -1));
    const auto ship = recordFrom<SR_Record>(logger.storedConfiguration.record(code::GetStation));
    // The main port was not chosen and stays at -1. The second port and the two wind sensors were
    // set to the indexes 2, 2 and 1 and arrive as 1, 1 and 0.
    EXPECT_THAT((std::array{ship.Ship_Redundant, ship.Ship_Main_Port, ship.Ship_Second_Port, ship.Ship_PT_Direction,
                            ship.Ship_PT_Speed, ship.Ship_ZDA_Clock, ship.Ship_Local_Time}),
                ElementsAre(1, -1, 1, 1, 0, 1, 1));
    EXPECT_EQ(ship.Ship_Switch_Threshold, 1.0000000074505806);

    user.willAnswer(Answer::Yes);
    // Erasing the NMEA settings and leaving the ship mode makes the stored station differ from the
    // logger's. What is found after the GET must then come from the logger and not from the
    // editor.
    editor.page("TMNMEA").click("ERASE");
    editor.page("TCCALLGEMEIN").choose("cboMode", "Standard 1Hz");
    EXPECT_EQ(editor.save().NMEA_Block.Any_Active, 0);
    user.willAnswer(Answer::Yes);
    editor.click("GET");
    EXPECT_TRUE(editor.page("TMSCHIFF").isEnabled("chkDS"));
    EXPECT_TRUE(recordsEqual(editor.readBack().NMEA_Block, sent.NMEA_Block));
    EXPECT_TRUE(recordsEqual(editor.readBack().Ship_Block, sent.Ship_Block));
}

TEST_F(EditorTransfers, SendingWhatWasJustFetchedKeepsTheLoggersMeasurements) {
    // The name differs from the stored "Demo Station" in case alone, which makes it another
    // station. The GET therefore replaces nothing, asks nothing and leaves the stored record as it
    // was.
    logger.changeStation([](sim::StationView& view) { view.name = "DEMO STATION"; });
    Editor editor(station);
    editor.click("GET");
    EXPECT_EQ(editor.text("STATION"), "DEMO STATION");
    EXPECT_TRUE(recordsEqual(storedStation(), station));

    // The link settings are entered again for the fetched station, so that the send finds its way
    // back to the same logger.
    editor.choose("cboPort", 0);
    editor.type("txtHost", station.Host.text());
    editor.type("txtPort", QString::number(station.TCP_Port));
    editor.click("OPTCFGTYP1");
    send(editor);
    EXPECT_EQ(logger.restarts, 1);
    // The logger restarts with the configuration but does not clear its memory, so the
    // measurements survive the send.
    EXPECT_EQ(logger.memoryClears, 0);
    editor.click("EXIT");
    EXPECT_FALSE(editor.isOpen());
}

// The get stores the logger's station as the editor reads it back, with the logger's date in whole seconds, so that
// neither this close nor a later one asks. Here it is stored as it came from a logger, or not at all.
TEST_F(EditorTransfers, AFetchedStationClosesWithoutAQuestionNowAndLater) {
    struct Case {
        const char* name;
        bool protectedThere;
    };
    // The three cases are a station that is already stored, one that is unknown here, and an
    // unknown one that is write-protected in the logger.
    for (const auto& [name, protectedThere] :
         {Case{"Demo Station", false}, Case{"Unbekannt", false}, Case{"Gesperrt", true}}) {
        SCOPED_TRACE(name);
        logger.changeStation([&](sim::StationView& view) { view.name = name; });
        sim::Configuration records = logger.configuration;
        auto record = recordFrom<SR_Record>(records.record(code::GetStation));
        record.Write_Protected = protectedThere ? 1 : 0;
        // The trailing check field is cut off and the record sealed anew, because the old check no
        // longer fits once the protection has changed.
        records.record(code::GetStation) = sim::sealed(bytesOf(record).chopped(sizeof record.Check));
        logger.configure(records);
        // Just a station that is already stored brings the question about replacing it. An answer
        // queued in the other cases would be left over for a later question and could hide it.
        if (Exist_Record_Station(name) == Existence::Exists)
            user.willAnswer(Answer::Yes);

        Editor editor(station);
        editor.click("GET");
        const Station_Record fetched = Read_Record_Station(editor.window.chosenName()).value();
        EXPECT_EQ(fetched.Config_Date, station.Config_Date);
        EXPECT_EQ(fetched.Write_Protected, record.Write_Protected);

        editor.visitAllTabs();
        editor.click("EXIT");
        EXPECT_FALSE(editor.isOpen());
        // The second editor opens on the remembered station, which is now the fetched one, and
        // must close just as quietly.
        Editor again(std::nullopt);
        again.click("EXIT");
        EXPECT_FALSE(again.isOpen());
        EXPECT_TRUE(recordsEqual(Read_Record_Station(name).value(), fetched));
    }
}

TEST_F(EditorTransfers, LeavingATabDuringTheSaveMixesNothingIntoTheFetchedStation) {
    switchingChannel(station, 0).OC_Error_Active = 1;
    Editor editor(station);
    editor.page("TMOC1");
    Timer watch;
    // The timer looks every 100 ms and changes the tab while the save is shown. Leaving TMOC1 at
    // that moment could write the page's old values over the station that has just been fetched.
    watch.every(100ms, [&] {
        if (editor.isShown("lblSave"))
            editor.page("TCCALLGEMEIN");
    });
    user.willAnswer(Answer::Yes);
    editor.click("GET");
    // txtNumber is on the other tab, so seeing it proves that the change took place. The buffer
    // must then still equal the stored station.
    EXPECT_TRUE(editor.isShown("txtNumber"));
    EXPECT_TRUE(Record_Buffer_Station.holds(storedStation()));
}

TEST_F(EditorTransfers, TheMediumGetsTheEditedStationAndTheDatesAreShown) {
    Editor editor(station);
    editor.type("txtNumber", "42");
    writeMedium(editor);
    EXPECT_EQ(user.takeMessages().last(), Msg_CFG_to_USB_OK.text());
    // The 42 was typed but not saved before the click, so the file on the medium must come from
    // the edited station. The close further down asks nothing, because writing the medium saved
    // the edit as well.
    EXPECT_EQ(sim::Configuration(folder.read("stick/keldra/keldra.cfg")).station().number, 42);
    EXPECT_THAT(editor.text("lblSendDate"), HasText("05.03.2024  14:07:"));
    editor.click("EXIT");
    EXPECT_FALSE(editor.isOpen());
}

TEST_F(EditorTransfers, StationsThatAreNotReadyAreRefusedUnsaved) {
    station.WAN_Mode = WanMode::Mobile;
    Editor editor(station);
    // Clicks each button and checks its messages at once, so a failure names the button that
    // caused it.
    const auto expectRefusal = [&](std::initializer_list<const char*> buttons, const auto& message) {
        for (const char* button : buttons) {
            editor.click(button);
            EXPECT_THAT(user.takeMessages(), message) << button;
        }
    };
    expectRefusal({"SEND", "MEDIUM"}, ElementsAre(HasText("keinem COM Port zugeordnet")));
    // The missing COM port is still there, yet the number is now what is reported: the number is
    // checked before the modem's port.
    editor.type("txtNumber", "0");
    expectRefusal({"SEND", "MEDIUM"}, ElementsAre(Msg_Invalid_StationNumber.text()));
    editor.find<List>("STATION").select(NoSelection);
    expectRefusal({"SEND", "MEDIUM"}, ElementsAre(Msg_Invalid_StationName.text()));
    // With no station chosen, GET does nothing and says nothing, unlike SEND and MEDIUM, which
    // complain about the name.
    expectRefusal({"GET"}, IsEmpty());
    editor.click("NEW");
    editor.choose("cboPort", 0);
    expectRefusal({"GET", "SEND", "MEDIUM"}, ElementsAre(Msg_Save_First_Please.text()));
    // The new station is still unsaved, but now the missing interface is reported, so that check
    // comes before the one for an unsaved station.
    editor.find<List>("cboPort").select(NoSelection);
    expectRefusal({"GET", "SEND", "IDENTITY"}, ElementsAre(Msg_No_Com_Port_Selected.text()));

    // No refusal may have opened a connection or written the number 0 into the stored station.
    EXPECT_EQ(logger.acceptedConnections, 0);
    EXPECT_TRUE(recordsEqual(storedStation(), station));
}

TEST_F(EditorTransfers, ClockAndPasswordUseTheUnsavedLinkSettingsButTheIdentityDoesNot) {
    const QString rightPort = QString::number(station.TCP_Port);
    // A second logger on a port of its own shows which settings an action uses: the stored port
    // leads to one logger, the typed port to the other.
    sim::SimulatedLogger other;
    const QString otherPort = QString::number(other.listenTcp().value());
    Editor editor(station);
    editor.type("txtPort", otherPort);
    editor.click("IDENTITY");
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("0001\nStationsname:Demo Station")));
    EXPECT_EQ(other.acceptedConnections, 0);

    windows.whenOpens("KPCLOCK", [](WindowDriver& ui) { ui.click("CMDEXIT"); });
    editor.click("CLOCK");
    // The clock follows the typed port. Its connection begins with the query for critical errors,
    // and the clock is read after that.
    EXPECT_THAT(other.takeCommands(), ElementsAre(code::GetCriticalError, code::GetClock));

    editor.type("txtPort", rightPort);
    editor.type("txtMenuPassword", "123456789012");
    editor.click("cmdSendPassword");
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_No_Security_System.text()));
    // The two connections are the identity and the password; the clock went to the other logger.
    EXPECT_EQ(logger.acceptedConnections, 2);
}

TEST_F(EditorTransfers, WhileATransferRunsOnlyTheExitWorksAndAborts) {
    const std::tuple<const char*, int, Message> transfers[] = {
        {"GET", code::GetNmea, Msg_Get_CFG_Error},
        {"SEND", code::SetNmea, Msg_CFG_No_Success},
        {"IDENTITY", code::GetStation, Msg_Get_ID_NotOK},
    };
    store(loopbackStation("Other"));
    Editor editor(station);
    // Taken before the first transfer, so that the window can be compared with it after each
    // abort.
    const QString allButtons = enabledButtons(editor);
    editor.type("txtMenuPassword", "123456789012");
    for (const auto& [button, command, failure] : transfers) {
        Milliseconds abortedAt{0};
        // While the transfer waits, the lock, the password, the chooser and the tabs are tried,
        // and the station must stay the same. EXIT comes last because it ends the wait.
        whileWaitingFor(command, [&] {
            editor.click("UNLOCKED");
            editor.click("cmdSendPassword");
            editor.choose("STATION", "Other");
            editor.visitAllTabs();
            EXPECT_EQ(editor.text("STATION"), "Demo Station");
            EXPECT_EQ(enabledButtons(editor), "EXIT");
            EXPECT_TRUE(editor.isShown("PROGRESS") && QGuiApplication::overrideCursor());
            editor.click("EXIT");
            abortedAt = clock.ticks();
        });
        // Just SEND asks before it starts, so an answer is queued for that pass alone.
        if (command == code::SetNmea)
            user.willAnswer(Answer::Yes);
        editor.click(button);

        // Ending within a second of the click shows that EXIT stopped the transfer and that it did
        // not simply run into its timeout.
        EXPECT_LE(clock.ticks() - abortedAt, 1s) << button;
        EXPECT_EQ(user.takeMessages().last(), failure.text());
        EXPECT_EQ(enabledButtons(editor), allButtons);
        EXPECT_FALSE(editor.isShown("PROGRESS") || QGuiApplication::overrideCursor());
    }
    // Three transfers make three connections, so none of the clicks made in between opened one of
    // its own.
    EXPECT_EQ(logger.acceptedConnections, 3);
}

TEST_F(EditorTransfers, WhileThePasswordIsSentNoOtherActionStarts) {
    Editor editor(station);
    // The password's transfer is held at its opening query. EXIT stands last in the list, so the
    // other buttons are tried while the wait is still on.
    whileWaitingFor(code::GetCriticalError, [&] {
        for (const char* button : {"CLOCK", "IDENTITY", "GET", "SEND", "MEDIUM", "NEW", "EXIT"})
            editor.click(button);
    });
    editor.type("txtMenuPassword", "123456789012");
    editor.click("cmdSendPassword");
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Aborted.text())) << "the exit stopped the opening check";
    EXPECT_EQ(logger.acceptedConnections, 1);
    EXPECT_FALSE(editor.isShown("NEWNAME"));
    EXPECT_TRUE(editor.isOpen());
}

TEST_F(EditorTransfers, AFactoryDefinitionStaysLockedAfterEveryTransfer) {
    const QString locked = "CLOCK IDENTITY SEND MEDIUM NEW COPY EXIT";
    station.Factory_Definition = 1;
    Editor editor(station);
    // Each transfer disables the buttons and enables them again at its end. The check is repeated
    // after each one, because that is where GET or DELETE could come back by mistake.
    editor.click("IDENTITY");
    EXPECT_EQ(enabledButtons(editor), locked);
    writeMedium(editor);
    EXPECT_EQ(enabledButtons(editor), locked);
    send(editor);
    EXPECT_EQ(enabledButtons(editor), locked);
}

TEST_F(EditorTransfers, AFactoryDefinitionIsNeverStoredAgainAndClosesWithoutAQuestion) {
    station.Factory_Definition = 1;
    Editor editor(station);
    writeMedium(editor);
    send(editor);
    EXPECT_EQ(logger.restarts, 1);
    windows.whenOpens("KPSTATIONCOPY", [](WindowDriver& ui) { ui.click("CANCEL"); });
    editor.click("COPY");
    user.takeMessages();

    // Opening the list loads the record again, so the close that follows is also tested on a
    // freshly loaded factory definition.
    editor.dropDownAndCancel("STATION");
    editor.click("EXIT");
    EXPECT_FALSE(editor.isOpen());
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    // Sending and writing the medium may not even leave their dates in the stored record.
    EXPECT_TRUE(recordsEqual(storedStation(), station));
}

TEST_F(EditorTransfers, AStationThatAGetBroughtClosesWithoutAQuestion) {
    Station_Record fresh = loopbackStation(DefaultStationName);
    // The station has another name but the port of the simulated logger, so the GET reaches it and
    // brings "Demo Station". That name is already stored, hence the Yes.
    fresh.TCP_Port = station.TCP_Port;
    for (const bool byFrame : {false, true}) {
        SCOPED_TRACE(byFrame ? "closed by the frame" : "closed by the door");
        for (const bool chosenAgain : {false, true}) {
            Editor editor(fresh);
            user.willAnswer(Answer::Yes);
            editor.click("GET");
            ASSERT_EQ(editor.text("STATION"), "Demo Station");
            user.takeMessages();
            if (chosenAgain)
                editor.choose("STATION", "Demo Station");
            // Read after the fetch and the possible second choice but before the close, so a
            // difference afterwards can come from nothing but the close.
            const Station_Record got = storedStation();
            byFrame ? editor.closeFrame() : editor.click("EXIT");
            EXPECT_FALSE(editor.isOpen());
            EXPECT_THAT(user.takeMessages(), IsEmpty());
            EXPECT_TRUE(recordsEqual(storedStation(), got));
        }
    }
}

} // namespace
} // namespace keldra::test
