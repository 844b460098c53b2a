/*
 * Follows a sensor from its definition through the channel window KPDETAILS into the station, to
 * the simulated logger and back. Scripts for modal windows are registered before the click that
 * opens them, and answers to questions before the action that asks. The round trip compares
 * configuration images and sensor records, while the other tests check what the channel window
 * lets through to the rows, the wind lists and the formula inputs.
 */
#include "link/configuration.h"
#include "model/codes.h"
#include "model/sensor_library.h"
#include "sensors/editor/sensor_editor.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "simulator/sample_station.h"
#include "station/editor_test.h"
#include "support/logger_test.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

class SensorOnChannel : public LoggerTest {
protected:
    // Opens the channel window by a click on the row's sensor label, picks the sensor and leaves
    // the rest to finish. That script has to close the window itself, with OK to keep the choice
    // or CANCEL to drop it.
    void chooseSensor(const WindowDriver& page, int row, const QString& sensor, const ModalWindows::Script& finish) {
        windows.whenOpens("KPDETAILS", [&](WindowDriver& details) {
            details.choose("CBSENSOR", sensor);
            finish(details);
        });
        page.click(indexed("lblSensor", row));
    }

    // Enters an analog sensor through the sensor window and saves it, so that the test starts from
    // a record the program itself wrote. The signal limits 4 and 20 go with the values -30 and 70.
    void defineThermometer() {
        windows.whenOpens("KPSENSOR", [](WindowDriver& ui) {
            ui.click("CMDNEW");
            // No field is named here: the name goes to whatever has the focus after CMDNEW.
            ui.typeOn("Thermometer");
            ui.choose("CBKANALTYP", "analog");
            ui.choose("CBSENSORTYP", "Temperatur");
            ui.choose("CBVERARBEITUNG", "Mittelwert skalar");
            ui.choose("CBDEZIMALSTELLEN", 2);
            ui.choose("CBOMESSBEREICH", AnalogRange::Milliampere20);
            const std::pair<const char*, const char*> typed[]{{"TXTBEZEICHNUNG", "Air temperature"},
                                                              {"TXTKURZBEZEICHNUNG", "Air"},
                                                              {"TXTEINHEIT", "C"},
                                                              {"TXTSIGNALMIN", "4"},
                                                              {"TXTSIGNALMAX", "20"},
                                                              {"TXTWERTMIN", "-30"},
                                                              {"TXTWERTMAX", "70"},
                                                              {"FTMINIMUM", "-30"},
                                                              {"FTMAXIMUM", "70"}};
            for (const auto& [field, text] : typed)
                ui.type(field, text);
            ui.click("CMDSAVE");
            ui.click("CMDEXIT");
        });
        KPSENSOR_SHOW(nullptr);
    }

    // Adds a station with the address, host and port of the simulated logger. Its name Nord is the
    // key by which configurationOfStoredStation reads it again, so both places must agree.
    void createStation(const Editor& editor) const {
        editor.click("NEW");
        editor.typeOn("Nord");
        editor.type("txtNumber", QString::number(logger.address()));
        editor.choose("cboPort", 0);
        editor.type("txtHost", station.Host.text());
        editor.type("txtPort", QString::number(station.TCP_Port));
        editor.click("SAVE");
    }

    /// All that a logger would get of the station and its sensors.
    static Cfg_Image configurationOfStoredStation() {
        // Reads the stored record and not the editor's pages, so edits count once they are saved.
        // value() throws if there is no such station.
        Station_Record stored = Read_Record_Station("Nord").value();
        return Build_CFG_Records(BuildMode::SilentAboutFiles, stored, nullptr).records;
    }
};

TEST_F(SensorOnChannel, TheWindowSeesUnsavedProtocolsAndOnlyItsOkReachesRowAndWindLists) {
    Sensor_Record sensor = sensorNamed("Sonic");
    sensor.Sensor_Channel_Type = ChannelKind::Serial;
    sensor.Sensor_Protocol = Protocol::Nmea;
    store(sensor);
    Editor editor(loopbackStation());
    // Not saved on purpose: the channel window must offer COM2 with this protocol from the page's
    // present state. Control index 1 is COM2.
    editor.page("TCINTERFACE").choose("cboProtokoll(1)", Protocol::Nmea);
    const WindowDriver rows = editor.page("TMMESSEN4160");
    // Row 5 of this page is channel index 45, as the save below confirms. The wind list has one
    // entry ahead of the channels, so that channel is entry 46 and reads S46.
    const auto windEntry = [&] { return trimBlanks(editor.find<List>("cboWGleiWR1").texts()[46]); };

    // The same choice is made twice, first cancelled and then confirmed, so that a leak from the
    // cancelled window would show in the row or in the wind list.
    chooseSensor(rows, 5, "Sonic", [](WindowDriver& details) { details.click("CANCEL"); });
    EXPECT_EQ(rows.text("lblSensor(5)"), "---");
    EXPECT_EQ(windEntry(), "S46   ---");

    chooseSensor(rows, 5, "Sonic", [](WindowDriver& details) {
        details.type("TXTKURZ", "Mast");
        details.choose("CBOSCHNITTSTELLE", "COM2  |  " + C_Protokoll[Protocol::Nmea]);
        details.click("OK");
    });
    EXPECT_EQ(rows.text("lblSensor(5)"), "Sonic");
    EXPECT_EQ(rows.text("lblLCD(5)"), "Mast");
    EXPECT_EQ(windEntry(), "S46   Sonic");
    EXPECT_EQ(editor.save().Kanal_Interface[45], Interface::Com2);
}

TEST_F(SensorOnChannel, ANewSensorGoesToTheLoggerAndComesBackUnchanged) {
    Login_OK = true;
    Init_Global_Array();
    defineThermometer();
    Sensor_Record defined = Read_Record_Sensor("Thermometer").value();

    Editor editor(std::nullopt);
    createStation(editor);
    const WindowDriver rows = editor.page("TMMESSEN0140");
    // Offset, factor and short name differ from what the sensor itself holds, so the later get has
    // to restore settings of the channel as well.
    chooseSensor(rows, 0, "Thermometer", [](WindowDriver& details) {
        details.type("TXTKURZ", "Air 2 m");
        details.click("CHKOFFSET");
        details.type("TXTA", "1.01");
        details.type("TXTB", "-0.25");
        details.click("OK");
    });
    user.willAnswer(Answer::Yes);
    // The script presses nothing and only lets 16 seconds of the test clock pass while the window
    // is up.
    windows.whenOpens("KPCONFIGMSG", [this](WindowDriver&) { clock.advance(16s); });
    editor.click("SEND");
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Warning_Data_Erase.text()));
    // Keeps the image as it was sent. The station is changed next, and the get must bring back
    // exactly this.
    const Cfg_Image sent = configurationOfStoredStation();

    // From here on only the logger knows the channel and its sensor.
    user.willAnswer(Answer::Yes);
    rows.doubleClick("lblKanal(0)");
    // The save also carries the deletion into the stored station. If the channel were still
    // active, the comparison after the get would prove nothing, hence the ASSERT.
    ASSERT_EQ(editor.save().Kanal_Active[0], 0);
    Erase_Record_Sensor("Thermometer");
    // Erasing removes the stored record; the reload brings the sensors in memory into line with
    // it.
    Load_All_Sensors();

    user.willAnswer(Answer::Yes);
    editor.click("GET");
    EXPECT_EQ(rows.text("lblSensor(0)"), "Thermometer");
    EXPECT_EQ(rows.text("lblLCD(0)"), "Air 2 m");
    EXPECT_TRUE(recordsEqual(configurationOfStoredStation(), sent));
    windows.whenOpens("KPDETAILS", [](WindowDriver& details) {
        EXPECT_TRUE(details.isChecked("CHKOFFSET"));
        // The window shows six decimals: 1.01 was typed, 1.010000 comes back.
        EXPECT_EQ(details.text("TXTA"), "1.010000");
        EXPECT_EQ(details.text("TXTB"), "-0.250000");
        details.click("CANCEL");
    });
    rows.click("cmdSensor(0)");

    // A logger keeps no description of a sensor, and only the channel's short name.
    defined.Sensor_Description = "Thermometer";
    // The get thus turns the description Air temperature into Thermometer and the short name Air
    // into Air 2 m. Every other field must equal the sensor as first defined.
    defined.Sensor_Short_Name = "Air 2 m";
    EXPECT_TRUE(recordsEqual(Read_Record_Sensor("Thermometer").value(), defined));
}

// A get leaves blank names in the channels that the logger does not use.
TEST_F(SensorOnChannel, AFreeChannelOfAFetchedStationKeepsThePreselection) {
    Editor editor(station);
    user.willAnswer(Answer::Yes);
    editor.click("GET");
    const WindowDriver rows = editor.page("TMMESSEN0140");
    // Each option is clicked in one opening and looked for in the next, with CANCEL in between, so
    // the preselection outlives a cancelled window. Option 0 comes last, after another was chosen,
    // so that it cannot pass merely as the state at the start.
    for (const QString option : {"OPTFILTER(2)", "OPTFILTER(5)", "OPTFILTER(0)"}) {
        windows.whenOpens("KPDETAILS", [&](WindowDriver& details) {
            details.click(option);
            details.click("CANCEL");
        });
        rows.click(indexed("cmdSensor", 20));
        windows.whenOpens("KPDETAILS", [&](WindowDriver& details) {
            EXPECT_TRUE(details.isChecked(option)) << qPrintable(option);
            details.click("CANCEL");
        });
        rows.click(indexed("cmdSensor", 20));
    }
}

TEST_F(SensorOnChannel, AFreeChannelOfAFetchedStationIsNoInputOfAFormula) {
    Sensor_Record twice = sensorNamed("Twice");
    twice.Sensor_Channel_Type = ChannelKind::Virtual;
    twice.Sensor_Formula_Code = Formula::Free;
    store(twice);
    for (const Sensor_Record& sensor : sim::sampleSensors())
        store(sensor);
    Load_All_Sensors();
    Editor editor(station);
    user.willAnswer(Answer::Yes);
    editor.click("GET");
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("überschrieben")));
    // Guards the premise: slot 5 must hold a name of nothing but blanks, or the refusal below
    // would test something else.
    ASSERT_TRUE(trimBlanks(editor.readBack().Kanal_Sensor[5].text()).isEmpty());
    const WindowDriver rows = editor.page("TMMESSEN0140");
    chooseSensor(rows, 20, "Twice", [&](WindowDriver& details) {
        details.type("TXTFORMEL", "#12*2");
        // List entries count from one, so 6 is the blank slot 5. OK is refused with a message and
        // the window stays open for a second try.
        details.choose("CBOSENSOR(1)", 6);
        details.click("OK");
        EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Err_Sensor_Select.text()));
        EXPECT_TRUE(details.isOpen());
        // Entry 3 is accepted, and the save stores that same number, not a slot counted from zero.
        details.choose("CBOSENSOR(1)", 3);
        details.click("OK");
        EXPECT_FALSE(details.isOpen());
    });
    EXPECT_EQ(editor.save().Kanal_Formula[20].Formula_Input[1], 3);
}

} // namespace
} // namespace keldra::test
