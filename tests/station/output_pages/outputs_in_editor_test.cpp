/*
 * Checks the switching, relay, DAC and NMEA outputs together with the rest of the station editor:
 * saving, changing tabs and stations, write protection, help, transfer to the logger and the
 * configuration check. enterOutputs fills three of the pages with known values, and sameOutputs
 * compares two records in just the parts those pages own. Most tests enter data, send the record
 * through the editor on some path, and compare what comes back. The final test builds its own
 * stations, because it needs sensors that can be exchanged behind the pages' backs.
 */
#include "model/codes.h"
#include "shell/program.h"
#include "station/editor/station_pages.h"
#include "station/editor_test.h"
#include "support/help_viewer.h"
#include "support/logger_test.h"

#include <QScopedValueRollback>

namespace keldra::test {
namespace {

using testing::ElementsAre;

/// Compares what the three pages hold; check slots are the logger's business.
testing::AssertionResult sameOutputs(const Station_Record& actual, const Station_Record& expected) {
    // Lays the actual outputs over a copy of the expected record, so a difference elsewhere, such
    // as the station's name or the selected channel, does not count. Of the two OC blocks just the
    // entries are taken over.
    Station_Record outputs = expected;
    outputs.Relay_Rows = actual.Relay_Rows;
    outputs.OC1_Block.Entries = actual.OC1_Block.Entries;
    outputs.OC2_Block.Entries = actual.OC2_Block.Entries;
    outputs.DAC_Block = actual.DAC_Block;
    // The DAC block was copied whole, so its check slot has to be put back.
    outputs.DAC_Block.Check = expected.DAC_Block.Check;
    return recordsEqual(outputs, expected);
}

/// For the sample station, whose channel 2 is the direction of an active wind pair.
void enterOutputs(const Editor& editor) {
    // This has to come first: the relay page offers a port by name only if it speaks Modbus Relay,
    // and COM6 is chosen below. Index 5 is COM6.
    editor.page("TCINTERFACE").choose("cboProtokoll(5)", "Modbus Relay");

    const WindowDriver switching = editor.page("TMOC1");
    switching.click("chkZyklus");
    switching.type("Minute(2)", "15");
    // The cycle was entered for the channel shown until now, index 0. Changing the channel must
    // keep it, and what follows belongs to index 7.
    switching.choose("Channel", 7);
    switching.click("chkBereichAktiv");
    switching.choose("Range_Channel(1)", 3);
    // Typed with a decimal comma and three places; it has to be stored as exactly -2.125.
    switching.type("Range_Min(1)", "-2,125");

    const WindowDriver relays = editor.page("TMAKTOR");
    relays.click("chkAktiv(3)");
    relays.choose("cboRelais(3)", "Heizung");
    relays.choose("cboInterface(3)", "COM6 - Modbus Relay");
    relays.type("txtRtuAdresse(3)", "17");
    relays.choose("cboAusloeser(3)", 8);

    const WindowDriver dac = editor.page("TMDAC");
    dac.choose("cboSensor(1)", 2);
    dac.choose("cboDatenart(1)", "Avr 2 Min.");
    // An end of 360 on the sensor side and 18 on the signal side give the slope 18 / 360 = 0.05,
    // which the tests look for.
    dac.type("txtSensorEnde(1)", "360");
    dac.type("txtSignalEnde(1)", "18");
}

class OutputsInEditor : public LoggerTest {
protected:
    OutputsInEditor() {
        // enterOutputs chooses this relay by name, so it has to be in the library before a station
        // is shown.
        store(aktorNamed("Heizung"));
        installStation();
    }
};

TEST_F(OutputsInEditor, WhatIsEnteredIsSavedAndSurvivesAVisitToEveryTab) {
    Editor editor(station);
    enterOutputs(editor);
    const Station_Record saved = editor.save();

    EXPECT_EQ(switchingChannel(saved, 0).OC_Cycle_Time.Minutes, 15);
    EXPECT_EQ(switchingChannel(saved, 7).OC_Range[1].Minimum, -2.125);
    EXPECT_EQ(saved.Relay_Rows[3].Relay_Name.text(), "Heizung");
    // Interfaces are stored counting from one, so COM6 is 6 although its protocol has index 5.
    EXPECT_EQ(saved.Relay_Rows[3].Relay_Interface, 6);
    EXPECT_EQ(saved.DAC_Block.DAC_Data_Type[1], 2);
    EXPECT_EQ(saved.DAC_Block.DAC_A[1], 0.05F);

    editor.visitAllTabs();
    EXPECT_TRUE(sameOutputs(editor.save(), saved));
}

TEST_F(OutputsInEditor, LeavingTheTabKeepsWhatWasEnteredAndAnotherStationShowsNoneOfIt) {
    Editor editor(loopbackStation("Leer"));
    // Taken from a save and not from the fresh record, so the comparison at the end is with what
    // the pages themselves produce for an untouched station.
    const Station_Record empty = editor.save();
    editor.turnTo(station);
    enterOutputs(editor);
    editor.page("TMWIND");
    EXPECT_EQ(editor.page("TMDAC").text("lblAWert(1)"), "0.0500");
    // The box was ticked for index 7, so the page must also have come back to that channel.
    EXPECT_TRUE(editor.page("TMOC1").isChecked("chkBereichAktiv"));
    editor.save();

    editor.turnTo(empty);
    // Index 7 was selected in the station before; the new one has to start with its own selection.
    EXPECT_EQ(editor.page("TMOC1").text("Channel"), "Schaltkanal 1   (Relais 1)");
    EXPECT_TRUE(sameOutputs(editor.save(), empty));
}

TEST_F(OutputsInEditor, TheDacTakesItsPortsAndAnEraseGivesThemBack) {
    Editor editor(station);
    editor.page("TMDAC").click("chkDAC");
    // The DAC claims more than one port. Index 4 is checked through its locked baud list, index 2
    // through the protocol that is saved.
    EXPECT_FALSE(editor.page("TCINTERFACE").isEnabled("cboBaud(4)"));
    EXPECT_EQ(editor.save().COM_Protocol[2], 28);

    user.willAnswer(Answer::Yes);
    editor.page("TMDAC").click("cmdErase");
    EXPECT_TRUE(editor.page("TCINTERFACE").isEnabled("cboBaud(4)"));
    EXPECT_EQ(editor.save().COM_Protocol[2], 0);
}

TEST_F(OutputsInEditor, AnAverageGoesWithItsWindPair) {
    Editor editor(station);
    enterOutputs(editor);
    // The click switches off the pair that the chosen average depends on, so the stored data type
    // falls back from 2 to 0.
    editor.page("TMWIND").click("chkWGleiDu1");
    EXPECT_EQ(editor.save().DAC_Block.DAC_Data_Type[1], 0);
}

TEST_F(OutputsInEditor, NoControlOfAProtectedStationCanBeUsed) {
    station.Write_Protected = 1;
    // On Modbus TCP the row also shows its address and port, so these are tested as visible
    // controls.
    station.Relay_Rows[0].Relay_Interface = Interface::ModbusTcp;
    station.COM_Protocol[0] = Protocol::Nmea;
    station.Ship_Block.Ship_Function = ShipFunction::TwoSensors;
    Editor editor(station);
    StationPages& pages = editor.window.stationPages();
    std::vector<Page*> locked = pages.outputs.pages();
    locked.push_back(&pages.ship);
    // Six output pages and the ship page. The count keeps the loop below from passing over too few
    // pages.
    ASSERT_EQ(locked.size(), 7U);

    for (const int mode : {OperatingMode::Ship1Hz, OperatingMode::Standard1Hz}) {
        station.Operating_Mode = mode;
        // The mode was changed in the local record alone, so the editor must be turned to it
        // again.
        editor.turnTo(station);
        for (const Page* page : locked) {
            const WindowDriver ui = editor.page(page->name());
            for (const auto& control : page->controls())
                EXPECT_FALSE(ui.isEnabled(control->name())) << qPrintable(page->name() + u' ' + control->name());
        }
    }
}

TEST_F(OutputsInEditor, F1OpensThePagesOwnTopicOrElseTheEditorsOnce) {
    station.Operating_Mode = OperatingMode::Ship1Hz;
    Editor editor(station);
    const std::array<const char*, 3> cases[]{
        {"TMOC1", "Hour(0)", "1104"},   {"TMAKTOR", "chkAktiv(0)", "1120"}, {"TMNMEA", "RATE(0)", "1107"},
        {"TMNMEA2", "RATE(0)", "1140"}, {"TMNMEA3", "RATE", "1150"},        {"TMDAC", "chkDAC", "1106"},
        {"TMSCHIFF", "chkDS", "1108"},
    };
    for (const auto& [page, control, context] : cases) {
        editor.page(page).focus(control);
        // ElementsAre with one entry demands exactly one topic, so help opened a second time for
        // the same key would fail too.
        EXPECT_THAT(contextsOpenedByF1(editor), ElementsAre(context)) << page;
    }
}

TEST_F(OutputsInEditor, AnyBytesAreShownAndSettleWithOneReading) {
    Editor editor(station);
    std::mt19937 random(8);
    for (int round = 0; round < 10; ++round) {
        const auto noise = randomRecord<Station_Record>(random);
        // The noise goes into the outputs alone; everything else stays the sample station. The
        // selected channel is random as well, so it may lie outside the ten.
        station.Relay_Rows = noise.Relay_Rows;
        station.OC_Selected_Channel = noise.OC_Selected_Channel;
        station.OC1_Block = noise.OC1_Block;
        station.DAC_Block = noise.DAC_Block;
        Record_Buffer_Station.store(station);
        editor.window.Show_Data_KPSTATION();
        // The first reading may mend values; showing and reading its result again must change
        // nothing more.
        const Station_Record once = editor.readBack();
        editor.window.Show_Data_KPSTATION();
        EXPECT_TRUE(sameOutputs(editor.readBack(), once));
    }
}

TEST_F(OutputsInEditor, WhatIsSentComesBackWithItsRelayOnAComputerThatKnowsNothingOfIt) {
    // Login_OK is global, so the guard restores it for the tests that follow.
    const QScopedValueRollback loggedIn(Login_OK, true);
    Editor editor(station);
    enterOutputs(editor);
    user.willAnswer(Answer::Yes);
    // Moves the test clock 16 seconds on as soon as the window opens, so no real time is spent
    // waiting.
    windows.whenOpens("KPCONFIGMSG", [this](WindowDriver&) { clock.advance(16s); });
    editor.click("SEND");
    const Station_Record sent = editor.readBack();
    EXPECT_EQ(sent.Relay_Rows[3].Relay_Name.text(), "Heizung");

    // With the relay gone from the library and the old station back in the buffer, name and
    // settings can come only from the logger.
    Erase_Record_Aktor("Heizung");
    Record_Buffer_Station.store(station);
    editor.window.Show_Data_KPSTATION();
    // Makes sure the values are really gone, as the comparison after GET would otherwise prove
    // nothing.
    ASSERT_FALSE(sameOutputs(editor.save(), sent));

    user.willAnswer(Answer::Yes);
    editor.click("GET");
    Station_Record returned = editor.save();
    // Has to stand before the next line, which overwrites every row with the sent ones.
    EXPECT_TRUE(recordsEqual(returned.Relay_Rows[3], sent.Relay_Rows[3]));
    returned.Relay_Rows = sent.Relay_Rows; // of a row that is not active, nothing travels
    EXPECT_TRUE(sameOutputs(returned, sent));
}

using ListedSensors = EditorTest;

TEST_F(ListedSensors, TheCheckRefusesAReplacedSensorUntilItsPageHasShownIt) {
    Station_Record plain = loopbackStation();
    // Puts the sensor into the library as well as the slot. Slots count from zero and channels
    // from one, so "Cups" in slot 1 is channel 2, the one all three stations refer to.
    const auto plugIn = [&](int slot, const char* name, int type) {
        Sensor_Record sensor = sensorNamed(name);
        sensor.Sensor_Type = type;
        store(sensor);
        copySensorIntoSlot(plain, slot, sensor);
    };
    plugIn(0, "Vane", SensorType::WindDirection);
    plugIn(1, "Cups", SensorType::WindSpeed);
    plugIn(2, "Sonic", SensorType::WindSpeed);

    Station_Record nmea = plain;
    nmea.NMEA_Block.MWD = {.Output = {.Active = 1}, .Speed_Channel = 2};
    Station_Record dac = plain;
    dac.DAC_Block.DAC_Channel[0] = 2;
    Station_Record ship = plain;
    ship.Operating_Mode = OperatingMode::Ship1Hz;
    ship.Ship_Block.Ship_PT_Direction = 1;
    ship.Ship_Block.Ship_PT_Speed = 2;

    const struct {
        const Station_Record& station;
        const char *page, *list, *message;
    } cases[]{
        {nmea, "TMNMEA", "CHANNEL(3)", "Auswahlfehler bei NMEA Sensoren!    MWD"},
        {dac, "TMDAC", "cboSensor(0)", "Auswahlfehler bei DAC-Sensoren!"},
        {ship, "TMSCHIFF", "cboWindSensor(1)", "Auswahlfehler bei Schiffs-Sensoren!"},
    };
    for (const auto& [station, page, list, message] : cases) {
        SCOPED_TRACE(page);
        Editor editor(station);
        // Exchanges the sensor in the buffer without showing the page. "Sonic" also measures wind
        // speed, so the refusal is not due to a wrong type but to the page still listing "Cups".
        Record_Buffer_Station.change([](Station_Record& current) { current.Kanal_Sensor[1] = "Sonic"; });
        Station_Record changed = editor.readBack();
        EXPECT_EQ(editor.window.stationPages().checkConfiguration(changed), CheckResult::Refused);
        EXPECT_THAT(user.takeMessages(), ElementsAre(message));

        // Opening the page is what renews its list. The same record then passes the check.
        EXPECT_EQ(editor.page(page).text(list).trimmed(), "S02   Sonic");
        EXPECT_EQ(editor.window.stationPages().checkConfiguration(changed), CheckResult::Passed);
    }
}

} // namespace
} // namespace keldra::test
