#include "model/codes.h"
#include "model/record_export.h"
#include "model/record_import.h"
#include "shell/messages.h"
#include "station/editor_test.h"
#include "station/random_station.h"
#include "support/logger_test.h"

// Random stations that use every page, on each way that a station can take through the program.

namespace keldra::test {
namespace {

using testing::ElementsAre, testing::IsEmpty;

/// $KELDRA_SEEDS asks for a longer run.
auto seeds() {
    return testing::Range(0, std::max(qEnvironmentVariableIntValue("KELDRA_SEEDS"), 4));
}

Station_Record browseAndSave(const Editor& editor) {
    editor.visitAllTabs();
    return editor.save();
}

/// Without what a get adds to a station, and without the few fields that do not come back from a logger.
Station_Record travellingPart(Station_Record station) {
    station.Read_Date = 0;
    station.Serial_Number = QString();
    station.MAC_Address = QString();
    station.Firmware_Version = QString();
    station.PDP3_Block.PDP3_Maker_Text.assign({});
    station.PDP3_Block.PDP3_Flag = 0;
    for (UInt32* check :
         {&station.GPRS_Block.Check, &station.FTP_Block.Check, &station.SMS_Block.Check, &station.EMail_Block.Check,
          &station.KD_Block.Check, &station.PDP1_Block.Check, &station.PDP2_Block.Check, &station.PDP3_Block.Check,
          &station.AUX1_Block.Check, &station.AUX2_Block.Check})
        *check = 0;

    for (int slot = 0; slot < channelCount; ++slot) {
        if (!isSlotInUse(station, slot))
            Clear_Prog_Channel(station, slot);
        station.Kanal_Unit[slot] = station.Kanal_Unit[slot].text().left(7); // all that a channel record holds
        if (station.Kanal_Channel_Type[slot] != ChannelKind::Virtual)
            station.Kanal_Description[slot] = QString();
    }
    for (RelayRow& row : station.Relay_Rows)
        row = row.Relay_Active ? row : RelayRow();
    return station;
}

/// Without what only the PC knows.
Station_Record withoutPcSettings(Station_Record station) {
    station.Send_Date = 0;
    station.PC_Password.assign({});
    station.Local_Adapter_IP.assign({});
    station.Hub_ID.assign({});
    station.UDP_Port = station.Baud_Index = station.Handshake = station.Timeout_Index = station.Retries = 0;
    station.Multihoming = 0;
    for (int slot = 0; slot < channelCount; ++slot) {
        station.Kanal_Sensor_Setting[slot] = 0;
        if (station.Kanal_Channel_Type[slot] != ChannelKind::Virtual)
            station.Kanal_Formula[slot].Formula_Code = 0;
    }
    return station;
}

class NothingLost : public LoggerTest, public testing::WithParamInterface<int> {
protected:
    NothingLost() {
        made.storeLibraries();
        made.station.TCP_Port = station.TCP_Port;
        station = made.station;
    }

    /// As on a PC that has never seen the station.
    void eraseStationAndLibraries() const {
        Erase_Record_Station(stationName(station));
        for (const QString& name : Read_List_Sensor())
            Erase_Record_Sensor(name);
        for (const QString& name : Read_List_Aktor())
            Erase_Record_Aktor(name);
    }

    /// Answers the commands that reached the logger.
    std::vector<int> send(const Editor& editor, int mode) {
        editor.page("TCCALLGEMEIN").click("OPTCFGTYP" + QString::number(mode));
        logger.requests.clear();
        user.willAnswer(Answer::Yes);
        windows.whenOpens("KPCONFIGMSG", [this](WindowDriver&) { clock.advance(16s); });
        editor.click("SEND");
        EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Warning_Data_Erase.text()));
        return logger.takeCommands();
    }

    /// Answers the station as it was saved after the transfer.
    Station_Record configureLogger() {
        logger.changeStation([this](sim::StationView& view) { view.number = station.Station_Number; });
        const Editor editor(station);
        send(editor, TransferMode::Clean);
        logger.memoryClears = 0;
        return storedStation();
    }

    void expectNothingToSend(const Editor& editor) {
        const sim::Configuration before = logger.storedConfiguration;
        editor.visitAllTabs();
        EXPECT_THAT(send(editor, TransferMode::Smart),
                    ElementsAre(code::GetCriticalError, code::GetStatus, code::GetCheckValues, code::GetStation,
                                code::SetStation, code::StoreConfiguration, code::Restart));
        EXPECT_EQ(logger.memoryClears, 0);

        sim::Configuration after = logger.storedConfiguration;
        sim::StationView undated = after.station();
        undated.configuredAt = before.station().configuredAt;
        after.setStation(undated);
        EXPECT_TRUE(bytesEqual(after.image(), before.image()));
    }

    Station_Record storedStation() const { return Read_Record_Station(stationName(station)).value(); }

    RandomStation made = randomStation(GetParam());
};

TEST_P(NothingLost, BrowsingAndSavingChangesNoByte) {
    Editor editor(station);
    EXPECT_TRUE(recordsEqual(browseAndSave(editor), station));
    editor.turnTo(station);
    EXPECT_TRUE(recordsEqual(browseAndSave(editor), station));
    editor.closeFrame();
    EXPECT_FALSE(editor.isOpen());
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_P(NothingLost, AStationLeavesNothingInTheNext) {
    RandomStation other = randomStation(static_cast<unsigned>(std::mt19937(GetParam())()));
    other.station.Write_Protected = GetParam() % 2;
    other.storeLibraries();
    const Station_Record plain = Editor(loopbackStation()).save();

    Editor editor(other.station);
    editor.visitAllTabs();
    for (const Station_Record& next : {station, plain, other.station}) {
        editor.turnTo(next);
        EXPECT_TRUE(recordsEqual(editor.readBack(), next)) << "before the tabs";
        EXPECT_TRUE(recordsEqual(browseAndSave(editor), next));
    }
}

TEST_P(NothingLost, AGetBringsBackWhatWasSentAndLeavesNothingToSend) {
    const Station_Record sent = configureLogger();
    Editor editor(sent);
    user.willAnswer(Answer::Yes);
    editor.click("GET");
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("überschrieben")));
    EXPECT_TRUE(recordsEqual(travellingPart(browseAndSave(editor)), travellingPart(sent)));
    expectNothingToSend(editor);
}

TEST_P(NothingLost, AnotherPcGetsTheStationAndHasNothingToSend) {
    const Station_Record sent = configureLogger();
    eraseStationAndLibraries();

    Station_Record contact = loopbackStation();
    contact.Station_Number = station.Station_Number;
    contact.TCP_Port = station.TCP_Port;
    Editor editor(contact);
    editor.click("GET");
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    ASSERT_EQ(editor.window.chosenName(), stationName(sent));

    const WindowDriver general = editor.page("TCCALLGEMEIN");
    general.choose("cboPort", 0);
    general.type("txtHost", sent.Host.text());
    general.type("txtPort", QString::number(sent.TCP_Port));
    EXPECT_TRUE(
        recordsEqual(withoutPcSettings(travellingPart(editor.save())), withoutPcSettings(travellingPart(sent))));
    expectNothingToSend(editor);
}

TEST_P(NothingLost, ExportAndImportGiveTheSameBytes) {
    Editor(station).save();
    const std::tuple<Exchange_Mode, QStringList, QString> files[] = {
        {Exchange_Mode::Stations, {stationName(station)}, folder.path("stations.Q7S")},
        {Exchange_Mode::Sensors, Read_List_Sensor(), folder.path("sensors.Q7X")}};
    for (const auto& [mode, names, path] : files) {
        user.willChooseFile(path);
        KPEXPORT_Do_Export(nullptr, mode, names);
    }
    eraseStationAndLibraries();
    for (const auto& [mode, names, path] : files)
        Do_Import(nullptr, mode, path, Load_Lst_Import_File(nullptr, mode, path).value());

    EXPECT_TRUE(recordsEqual(storedStation(), station));
    for (const Sensor_Record& sensor : made.sensors)
        EXPECT_TRUE(recordsEqual(Read_Record_Sensor(sensor.Sensor_Name.text()).value(), sensor));
}

TEST_P(NothingLost, AnyBytesCanBeSavedAndThenStayAsTheyAre) {
    std::mt19937 random(GetParam());
    auto noise = randomRecord<Station_Record>(random);
    noise.Name = "Noise";
    noise.Write_Protected = noise.Factory_Definition = 0;
    noise.Port_Number = tcpIpPortNumber;

    // The first save cuts texts that lack their terminator, which can leave a blank for the second to trim.
    Editor editor(noise);
    editor.turnTo(browseAndSave(editor));
    const Station_Record saved = browseAndSave(editor);
    editor.turnTo(saved);
    EXPECT_TRUE(recordsEqual(browseAndSave(editor), saved));
}

INSTANTIATE_TEST_SUITE_P(, NothingLost, seeds());

} // namespace
} // namespace keldra::test
