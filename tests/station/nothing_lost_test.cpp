/*
 * Sends seeded random stations through the editor, a simulated logger, and export and import, and
 * compares whole records at the end of each way. The fixture makes the station from the seed and
 * stores its sensors and relays. configureLogger() then puts it into the logger with a clean send,
 * and expectNothingToSend() closes the round trips by proving that a smart send finds no
 * difference. Where a PC that does not know the station is needed, the station and the libraries
 * are erased in between.
 */
#include "model/codes.h"
#include "model/record_export.h"
#include "model/record_import.h"
#include "shell/messages.h"
#include "station/editor_test.h"
#include "station/random_station.h"
#include "station/travelling_part.h"
#include "support/logger_test.h"

// Random stations that use every page, on each way that a station can take through the program.

namespace keldra::test {
namespace {

using testing::ElementsAre, testing::IsEmpty;

/// $KELDRA_SEEDS asks for a longer run.
auto seeds() {
    // An unset variable counts as 0, so at least the seeds 0 to 3 run; 10 gives 0 to 9, and 2
    // still gives four.
    return testing::Range(0, std::max(qEnvironmentVariableIntValue("KELDRA_SEEDS"), 4));
}

Station_Record browseAndSave(const Editor& editor) {
    editor.visitAllTabs();
    return editor.save();
}

class NothingLost : public LoggerTest, public testing::WithParamInterface<int> {
protected:
    NothingLost() {
        made.storeLibraries();
        // The port of the simulated logger has to be taken over before the next line replaces the
        // station that holds it.
        made.station.TCP_Port = station.TCP_Port;
        station = made.station;
    }

    /// As on a PC that has never seen the station.
    void eraseStationAndLibraries() const {
        Erase_Record_Station(stationName(station));
        eraseLibraries();
    }

    /// Answers the commands that reached the logger.
    std::vector<int> send(const Editor& editor, int mode) {
        editor.page("TCCALLGEMEIN").click("OPTCFGTYP" + QString::number(mode));
        // Cleared after the option is chosen, so that the answer holds only what this send asks of
        // the logger.
        logger.requests.clear();
        // The answer and the handler must be ready before the click, because the question and the
        // window come up while it runs.
        user.willAnswer(Answer::Yes);
        windows.whenOpens("KPCONFIGMSG", [this](WindowDriver&) { clock.advance(16s); });
        editor.click("SEND");
        EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Warning_Data_Erase.text()));
        return logger.takeCommands();
    }

    /// Answers the station as it was saved after the transfer.
    Station_Record configureLogger() {
        // The logger has to carry the random station number before the first send addresses it.
        logger.changeStation([this](sim::StationView& view) { view.number = station.Station_Number; });
        const Editor editor(station);
        send(editor, TransferMode::Clean);
        // The clean send may have counted a clear; expectNothingToSend() later wants to see 0.
        logger.memoryClears = 0;
        return storedStation();
    }

    // Nothing to send still means seven commands: four questions, then the station record, the
    // storing and the restart. A channel command or a clear among them would mean that browsing or
    // the transfer had changed something.
    void expectNothingToSend(const Editor& editor) {
        const sim::Configuration before = logger.storedConfiguration;
        editor.visitAllTabs();
        EXPECT_THAT(send(editor, TransferMode::Smart),
                    ElementsAre(code::GetCriticalError, code::GetStatus, code::GetCheckValues, code::GetStation,
                                code::SetStation, code::StoreConfiguration, code::Restart));
        EXPECT_EQ(logger.memoryClears, 0);

        sim::Configuration after = logger.storedConfiguration;
        sim::StationView undated = after.station();
        // The send renews this time. With the old one put back, the rest must match to the byte.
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
    // Loading the same station into an editor already in use must give the same result as opening
    // it afresh.
    editor.turnTo(station);
    EXPECT_TRUE(recordsEqual(browseAndSave(editor), station));
    editor.closeFrame();
    EXPECT_FALSE(editor.isOpen());
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_P(NothingLost, AStationLeavesNothingInTheNext) {
    // The first number of a generator seeded with the parameter becomes the second seed, so a
    // failing pair can be repeated.
    RandomStation other = randomStation(static_cast<unsigned>(std::mt19937(GetParam())()));
    // Odd seeds begin with a write-protected station, which the editor must then leave behind.
    other.station.Write_Protected = GetParam() % 2;
    other.storeLibraries();
    // Saved once by the editor, so that it can be compared byte for byte below.
    const Station_Record plain = Editor(loopbackStation()).save();

    Editor editor(other.station);
    editor.visitAllTabs();
    // The last turn goes back to the first station, after two others have been on every page.
    for (const Station_Record& next : {station, plain, other.station}) {
        editor.turnTo(next);
        EXPECT_TRUE(recordsEqual(editor.readBack(), next)) << "before the tabs";
        EXPECT_TRUE(recordsEqual(browseAndSave(editor), next));
    }
}

TEST_P(NothingLost, AGetBringsBackWhatWasSentAndLeavesNothingToSend) {
    const Station_Record sent = configureLogger();
    Editor editor(sent);
    // The station is already stored on this PC, so the get asks before it overwrites; on another
    // PC no question comes.
    user.willAnswer(Answer::Yes);
    editor.click("GET");
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("überschrieben")));
    EXPECT_TRUE(recordsEqual(editor.readBack(), storedStation())) << "the get stores what the editor reads back";
    EXPECT_TRUE(recordsEqual(travellingPart(browseAndSave(editor)), travellingPart(sent)));
    expectNothingToSend(editor);
}

TEST_P(NothingLost, AnotherPcGetsTheStationAndHasNothingToSend) {
    const Station_Record sent = configureLogger();
    eraseStationAndLibraries();

    // Only the number and the port are known here, just enough to reach the logger.
    Station_Record contact = loopbackStation();
    contact.Station_Number = station.Station_Number;
    contact.TCP_Port = station.TCP_Port;
    Editor editor(contact);
    editor.click("GET");
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    ASSERT_EQ(editor.window.chosenName(), stationName(sent));
    EXPECT_TRUE(recordsEqual(editor.readBack(), storedStation())) << "with sensors and relays new to this PC";

    const WindowDriver general = editor.page("TCCALLGEMEIN");
    // The way to the logger belongs to each PC, so it is entered by hand to match the station that
    // was sent.
    general.choose("cboPort", 0);
    general.type("txtHost", sent.Host.text());
    general.type("txtPort", QString::number(sent.TCP_Port));
    EXPECT_TRUE(
        recordsEqual(withoutPcSettings(travellingPart(editor.save())), withoutPcSettings(travellingPart(sent))));
    expectNothingToSend(editor);
}

TEST_P(NothingLost, ExportAndImportGiveTheSameBytes) {
    Editor(station).save();
    // The sensor names are read once, before anything is erased, so both exports ask for the same
    // names in the same order.
    const std::tuple<Exchange_Mode, QStringList, QString> files[] = {
        {Exchange_Mode::Stations, {stationName(station)}, "stations.Q7S"},
        {Exchange_Mode::Sensors, Read_List_Sensor(), "sensors.Q7X"}};
    const auto exportAll = [&](const QString& prefix) {
        for (const auto& [mode, names, name] : files) {
            user.willChooseFile(folder.path(prefix + name));
            KPEXPORT_Do_Export(nullptr, mode, names);
        }
    };
    exportAll("");
    // Without this the import could pass on records that were still stored.
    eraseStationAndLibraries();
    for (const auto& [mode, names, name] : files) {
        const QString path = folder.path(name);
        Do_Import(nullptr, mode, path, Load_Lst_Import_File(nullptr, mode, path).value());
    }

    EXPECT_TRUE(recordsEqual(storedStation(), station));
    for (const Sensor_Record& sensor : made.sensors)
        EXPECT_TRUE(recordsEqual(Read_Record_Sensor(sensor.Sensor_Name.text()).value(), sensor));
    // The prefix keeps the first files in place for the comparison.
    exportAll("again-");
    for (const auto& [mode, names, name] : files)
        EXPECT_TRUE(bytesEqual(folder.read("again-" + name), folder.read(name))) << name.toStdString();
}

TEST_P(NothingLost, AnyBytesCanBeSavedAndThenStayAsTheyAre) {
    std::mt19937 random(GetParam());
    auto noise = randomRecord<Station_Record>(random);
    // Random bytes would otherwise make the name, and could set the two flags below or a serial
    // port.
    noise.Name = "Noise";
    noise.Write_Protected = noise.Factory_Definition = 0;
    noise.Port_Number = tcpIpPortNumber;

    // The first save cuts texts that lack their terminator, which can leave a blank for the second to trim.
    Editor editor(noise);
    // Shows the result of the first save, so `saved` is the second; only the third save has to
    // change nothing.
    editor.turnTo(browseAndSave(editor));
    const Station_Record saved = browseAndSave(editor);
    editor.turnTo(saved);
    EXPECT_TRUE(recordsEqual(browseAndSave(editor), saved));
}

INSTANTIATE_TEST_SUITE_P(, NothingLost, seeds());

} // namespace
} // namespace keldra::test
