/*
 * Drives the import window as a user would and then checks the database and the messages. The
 * fixture's helpers build on each other: inWindow writes the exchange file and passes on to
 * withFile, which queues the file choice and the window script before KPIMPORT_SHOW runs. Exchange
 * files are whole records laid end to end by backToBack. Messages collect until takeMessages hands
 * them over and clears them, so a test that imports more than once has to take them after each
 * run.
 */
#include "exchange/exchange_test.h"
#include "exchange/import_window.h"

#include <QFile>

namespace keldra::test {
namespace {

using enum Exchange_Mode;
using testing::ElementsAre;
using testing::IsEmpty;

const QString success = "Der Import wurde erfolgreich durchgeführt!";
const QString unreadable = "Die Datei kann nicht gelesen werden";
const QString notSaved = "Der Datensatz konnte nicht gespeichert werden.";
const QString wrongType = "Falsche Stationsdefinition.";

class Import : public DatabaseTest {
protected:
    void withFile(Exchange_Mode mode, const QString& name, const ModalWindows::Script& script) {
        // The file choice and the script have to be queued first, because the call below asks for
        // the file and opens the window before it returns.
        user.willChooseFile(folder.path(name));
        windows.whenOpens("KPIMPORT", [&](WindowDriver& ui) {
            script(ui);
            ui.click("BTNEXIT");
        });
        KPIMPORT_SHOW(nullptr, mode);
    }

    void inWindow(Exchange_Mode mode, const QByteArray& content, const ModalWindows::Script& script) {
        folder.write("in", content);
        withFile(mode, "in", script);
    }

    static void importAll(const WindowDriver& ui) {
        ui.click("BTNALL");
        ui.click("BTNIMPORT");
    }
};

TEST_F(Import, StoresTheTickedSensorsByteForByteAndOnlyOnce) {
    std::mt19937 random(3);
    // Random content in all fields makes the later byte comparison notice a field that the import
    // drops or changes. The "Wind" stored beforehand is a plain one, so equality proves that it
    // was replaced.
    auto wind = randomRecord<Sensor_Record>(random);
    wind.Sensor_Name = "Wind";
    store(sensorNamed("Wind"));
    inWindow(Sensors, backToBack(sensorNamed("Wind 2"), wind), [](WindowDriver& ui) {
        EXPECT_THAT(listed(ui), ElementsAre("1:Wind 2", "2:Wind"));
        // Rows count from 0, so this ticks "Wind" and leaves "Wind 2" alone, which therefore must
        // not turn up in the database.
        ui.clickCell("GRID", 1, 0);
        ui.click("BTNIMPORT");
        EXPECT_FALSE(ui.isEnabled("BTNIMPORT"));
    });
    EXPECT_THAT(Read_List_Sensor(), ElementsAre("Wind"));
    EXPECT_TRUE(recordsEqual(Read_Record_Sensor("Wind").value(), wind));
    EXPECT_THAT(user.takeMessages(), ElementsAre(success));
    EXPECT_EQ(user.fileRequests.at(0).defaultExtension, "SLS");
}

TEST_F(Import, AFactorySensorGivesWayOnlyToAnotherHoweverTheNameIsPadded) {
    constexpr auto factory = &Sensor_Record::Sensor_Factory;
    store(sensorWith("A", factory, 1));
    store(sensorWith("B", factory, 1));
    // The second name carries a leading blank and a trailing ÿ, yet it is refused as "A": the
    // padding is stripped before the look-up. Sensor_Factory tells old from new, 1 being stored
    // and 2 imported.
    inWindow(Sensors, backToBack(sensorNamed("A"), sensorNamed(" Aÿ"), sensorWith("B", factory, 2)), importAll);

    const auto refusal = HasText("A\n\nWerkseinstellung!");
    EXPECT_THAT(user.takeMessages(), ElementsAre(refusal, refusal, success));
    EXPECT_EQ(Read_Record_Sensor("A")->Sensor_Factory, 1);
    EXPECT_EQ(Read_Record_Sensor("B")->Sensor_Factory, 2);
}

TEST_F(Import, AStationIsReplacedOnlyAfterAYesAndAFactoryStationNotAtAll) {
    Station_Record factory = markedStation("Factory");
    factory.Factory_Definition = 1;
    store(factory);
    store(markedStation("No"));
    store(markedStation("Yes"));
    // Two answers are enough for four stations, and they are used up in file order. The factory
    // station is refused without a question, and "New" has nothing to overwrite.
    user.willAnswer(Answer::No);
    user.willAnswer(Answer::Yes);
    inWindow(Stations,
             backToBack(markedStation("Factory", 2), markedStation(" No", 2), markedStation("Yes", 2),
                        markedStation("New", 2)),
             importAll);

    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("Factory\n\nWerkseinstellung!"), HasText("No\n\nWollen"),
                                                 HasText("Yes\n\nWollen"), success));
    // The station number shows which version survived: the stored ones have 1, the imported ones
    // 2.
    for (const auto& [name, number] : {std::pair<QString, int>{"Factory", 1}, {"No", 1}, {"Yes", 2}, {"New", 2}})
        EXPECT_EQ(Read_Record_Station(name).value().Station_Number, number) << name.toStdString();
}

TEST_F(Import, SkipsUnmarkedStationsAndTakesAllOfATickedName) {
    // A single question comes up although the database starts without "A": the file's second "A"
    // meets the first, which was stored a moment before.
    user.willAnswer(Answer::Yes);
    inWindow(Stations, backToBack(markedStation("A", 1), stationNamed("B"), markedStation("A", 3)),
             [&](WindowDriver& ui) {
                 EXPECT_THAT(listed(ui), ElementsAre("1:A", "3:A"));
                 EXPECT_THAT(user.takeMessages(), ElementsAre(wrongType));
                 ui.clickCell("GRID", 0, 0);
                 ui.click("BTNIMPORT");
             });
    // The unmarked station is reported again because the import goes through the file a second
    // time.
    EXPECT_THAT(user.takeMessages(), ElementsAre(wrongType, HasText("überschreiben?"), success));
    EXPECT_THAT(Read_List_Station(), ElementsAre("A"));
    EXPECT_EQ(Read_Record_Station("A")->Station_Number, 3);
}

TEST_F(Import, ReportsAFileThatIsNoExchangeFile) {
    std::mt19937 random(4);
    const QByteArray sensor = backToBack(sensorNamed("A"));
    const QByteArray station = backToBack(markedStation("A"));
    folder.write("short", sensor.chopped(1));
    folder.write("long", station + 'x');
    folder.write("random", randomBytes(random, 20 * 512));
    folder.write("station", station);
    folder.write("huge", station);
    // The file grows to 100,001 records, of which the first is genuine and the rest read as zeros.
    ASSERT_TRUE(QFile::resize(folder.path("huge"), 100'001LL * station.size())); // sparse

    // "station" is a sound file opened in the wrong mode, and "missing" was never written.
    const std::pair<Exchange_Mode, QString> cases[] = {{Sensors, "short"},   {Stations, "long"}, {Sensors, "random"},
                                                       {Sensors, "station"}, {Stations, "huge"}, {Sensors, "missing"}};
    for (const auto& [mode, name] : cases) {
        withFile(mode, name, [](WindowDriver& ui) {
            EXPECT_THAT(listed(ui), ElementsAre(":"));
            EXPECT_FALSE(ui.isEnabled("BTNIMPORT"));
        });
        EXPECT_THAT(user.takeMessages(), ElementsAre(testing::AllOf(HasText(unreadable), HasText(name))));
    }
}

TEST_F(Import, ClaimsNoSuccessAfterAFailure) {
    const QByteArray file = backToBack(sensorNamed("A"), sensorNamed("B"));
    const auto report = HasText("DATABASE: ");
    inWindow(Sensors, file, [&](WindowDriver& ui) {
        // The list was filled from a whole file, so cutting it now shows that the import reads it
        // afresh instead of relying on what the window holds.
        folder.write("in", file.chopped(1));
        importAll(ui);
    });
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText(unreadable)));

    inWindow(Sensors, file, [](WindowDriver& ui) {
        // Declared inside the script, so that writes are refused only while the import runs.
        const RefusedWrites refused(DataFile::Sensor);
        importAll(ui);
    });
    EXPECT_THAT(user.takeMessages(), ElementsAre(report, report, notSaved));

    // One report for each record: no write follows the failed look-up.
    TRM_Close_Files();
    inWindow(Sensors, file, importAll);
    EXPECT_THAT(user.takeMessages(), ElementsAre(report, report, notSaved));
}

TEST_F(Import, AnEmptyFileIsNoFailureAndNoFileClosesTheWindow) {
    // No records means nothing that could fail, so the import ends with the success message.
    inWindow(Sensors, "", importAll);
    EXPECT_THAT(user.takeMessages(), ElementsAre(success));

    user.willChooseFile(std::nullopt);
    KPIMPORT_SHOW(nullptr, Stations);
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_F(Import, IsTidyInBothLanguages) {
    for (const bool english : {false, true}) {
        // German has to come first, as nothing in the loop switches English off again.
        if (english)
            folder.useEnglish();
        inWindow(Sensors, backToBack(sensorNamed("Pt100")).repeated(100), [](WindowDriver& ui) { ui.inspect(); });
        inWindow(Stations, "", [](WindowDriver& ui) { ui.inspect("-stations"); });
    }
}

} // namespace
} // namespace keldra::test
