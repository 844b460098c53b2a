/*
 * Drives the station editor's interface, wind and channel pages and compares the records and
 * messages that come out. The fixture stores the sensor Vane and puts it into slot 4 of a station
 * record. A test changes that record first and then hands it to an Editor, by construction or by
 * turnTo.
 */
#include "model/codes.h"
#include "station/editor/station_pages.h"
#include "station/editor_test.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

class ChannelsInEditor : public EditorTest {
protected:
    ChannelsInEditor() {
        store(sensorNamed("Vane"));
        copySensorIntoSlot(station, 4, sensorNamed("Vane"));
    }

    /// The messages of the configuration check.
    QStringList check(Editor& editor) {
        // The check runs on what the pages hold now, so edits need no save first. Its result is
        // dropped: the tests judge by the messages, and an empty list means no objection.
        Station_Record read = editor.readBack();
        std::ignore = editor.window.stationPages().checkConfiguration(read);
        return user.takeMessages();
    }

    Station_Record station = loopbackStation();
};

TEST_F(ChannelsInEditor, InterfacesAndWindAreSavedAndLeaveNothingInTheNextStation) {
    Editor editor(station);
    const Station_Record untouched = editor.save();
    editor.page("TCINTERFACE").choose("cboProtokoll(1)", "Mobile modem PPP");
    editor.choose("cboBaud(1)", "460800");
    editor.page("TMWIND").choose("cboWGleiWR2", 5);

    Station_Record saved = editor.save();
    // The record keeps a code and not the rate itself: 460800 is stored as 12.
    EXPECT_EQ(saved.COM_Baud[1], 12);
    EXPECT_EQ(saved.Wind_Pairs[1].Direction, 5);

    editor.turnTo(untouched);
    EXPECT_TRUE(recordsEqual(editor.readBack(), untouched));
    editor.turnTo(saved);
    EXPECT_TRUE(recordsEqual(editor.readBack(), saved));
}

TEST_F(ChannelsInEditor, AShownStationLocksItsPortsAndMarksItsWindVane) {
    station.Module_Count = station.Mode_Option = station.DAC_Block.DAC_Option = 1;
    station.Operating_Mode = OperatingMode::Ship1Hz;
    Editor editor(station);
    EXPECT_EQ(editor.page("TMMESSEN0140").find("lblKanal(1)").backgroundColor(), (Rgb{0, 128, 0}));
    EXPECT_EQ(editor.page("TCINTERFACE").text("cboProtokoll(2)"), "DAC");

    // Module_Count and Mode_Option stay 1 here, so port 5 stays locked while port 4 becomes free.
    station.DAC_Block.DAC_Option = 0;
    editor.turnTo(station);
    EXPECT_TRUE(editor.isEnabled("cboBaud(4)"));
    EXPECT_FALSE(editor.isEnabled("cboBaud(5)"));
}

TEST_F(ChannelsInEditor, TheCheckRefusesAWindPairOnADeletedChannel) {
    // Wind pairs count channels from one and slots from zero, so 5 is slot 4, where the fixture
    // put the vane.
    station.Wind_Pairs[0] = {1, 5, 0};
    Editor editor(station);
    EXPECT_THAT(check(editor), ElementsAre());

    user.willAnswer(Answer::Yes);
    editor.page("TMMESSEN0140").doubleClick("lblKanal(4)");
    // Drops the question that the double click raised, so that the next check returns its own
    // message alone.
    user.takeMessages();
    EXPECT_THAT(check(editor), ElementsAre("Auswahlfehler bei Winddaten!"));
}

TEST_F(ChannelsInEditor, TheCheckClearsThePowerBoxOfAnIdleModbusPort) {
    // Every port starts with power on. Port 4 keeps its tick, which shows that the check does not
    // simply clear all the boxes.
    station.COM_Power.fill(1);
    station.COM_Protocol[5] = Protocol::ModbusSensor;
    Editor editor(station);
    EXPECT_THAT(check(editor), ElementsAre());
    EXPECT_TRUE(editor.isChecked("chkPowerON(4)"));
    EXPECT_FALSE(editor.isChecked("chkPowerON(5)"));
}

} // namespace
} // namespace keldra::test
