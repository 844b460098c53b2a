/*
 * Drives the export window and the sensor list window through their buttons and compares the files
 * they write with the stored records. The user's choices and answers are queued before the click
 * that asks for them, and the script for a window is registered before the call that shows it. The
 * messages collect in user until takeMessages hands them over, so each check sees only those since
 * the last one.
 */
#include "record_files/export_window.h"
#include "record_files/record_files_test.h"
#include "record_files/sensor_list_window.h"
#include "shell/program.h"
#include "support/file_size_limit.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace keldra::test {
namespace {

using enum Exchange_Mode;
using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;

// Compared as a whole message, so a change of the program's wording has to be made here too.
const QString success = "Der Export wurde erfolgreich durchgeführt!";

class Export : public DatabaseTest {
protected:
    // The closing click on BTNEXIT ends the window after each script, so a script must not leave
    // it itself. The script is captured by reference, which requires the window to open during the
    // SHOW call.
    void inWindow(Exchange_Mode mode, const ModalWindows::Script& script) {
        windows.whenOpens("KPEXPORT", [&](WindowDriver& ui) {
            script(ui);
            ui.click("BTNEXIT");
        });
        KPEXPORT_SHOW(nullptr, mode);
    }

    void exportTo(const WindowDriver& ui, const QString& file) {
        user.willChooseFile(folder.path(file));
        ui.click("BTNEXPORT");
    }

    void exportAll(Exchange_Mode mode, const QString& file) {
        inWindow(mode, [&](WindowDriver& ui) {
            ui.click("BTNALL");
            exportTo(ui, file);
        });
    }

    void inSensorList(const ModalWindows::Script& script) {
        windows.whenOpens("KPSENLISTE", [&](WindowDriver& ui) {
            script(ui);
            ui.click("BTNEXIT");
        });
        KPSENLISTE_SHOW(nullptr);
    }

    // An empty path stands for a user who cancels the choice of a file.
    void makeSensorList(const std::optional<QString>& path) {
        user.willChooseFile(path);
        inSensorList([](WindowDriver& ui) { ui.click("BTNEXPORT"); });
    }
};

TEST_F(Export, ReplacesTheFileWithTheTickedSensorsThatStillExist) {
    // Stored in reverse, so that the list below shows the order by name and not that of storing.
    for (const char* name : {"D", "C", "B", "A"})
        store(sensorNamed(name));
    // Longer than the two sensors of 512 bytes that replace it, so that any rest of the old
    // content would show.
    folder.write("out.SLS", QByteArray(5000, 'x'));
    inWindow(Sensors, [&](WindowDriver& ui) {
        EXPECT_THAT(listed(ui), ElementsAre("1:A", "2:B", "3:C", "4:D"));
        ui.click("BTNALL");
        // Rows count from 0, so this click takes the tick off B. C is then erased while still
        // ticked, which leaves A and D for the file.
        ui.clickCell("GRID", 1, 0);
        Erase_Record_Sensor("C");
        exportTo(ui, "out.SLS");
        EXPECT_TRUE(bytesEqual(folder.read("out.SLS"), backToBack(sensorNamed("A"), sensorNamed("D"))));

        // With nothing ticked the export still succeeds and empties the file.
        ui.click("BTNNONE");
        exportTo(ui, "out.SLS");
        EXPECT_EQ(folder.read("out.SLS"), "");

        // Cancelling adds no message, hence just two successes for three clicks.
        user.willChooseFile(std::nullopt);
        ui.click("BTNEXPORT");
    });
    EXPECT_THAT(user.takeMessages(), ElementsAre(success, success));
    EXPECT_EQ(user.fileRequests.at(0).defaultExtension, "SLS");
}

TEST_F(Export, MarksTheCopyOfAStationAndKeepsTheFileFromOtherUsers) {
    std::mt19937 random(2);
    auto station = randomRecord<Station_Record>(random);
    station.Name = "Mast";
    store(station);
    store(markedStation("Pier"));
    ExtendedMode = true;
    exportAll(Stations, "out.KEL");

    // The expected file is both stations in order of name, with the eight bytes from offset 188 of
    // the first overwritten by the mark. The stored station itself must stay as it was.
    EXPECT_TRUE(
        bytesEqual(folder.read("out.KEL"), backToBack(station, markedStation("Pier")).replace(188, 8, "*KELDRA*")));
    EXPECT_TRUE(recordsEqual(Read_Record_Station("Mast").value(), station));
    EXPECT_FALSE(QFile::permissions(folder.path("out.KEL")) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(Export, CanBeLimitedToFactorySensorsInTheExtendedMode) {
    const Sensor_Record factory = sensorWith("B", &Sensor_Record::Sensor_Factory, 1);
    store(sensorNamed("A"));
    store(factory);
    ExtendedMode = true;
    // Yes limits the export to the factory sensors, which leaves B. No exports both, 2 x 512 =
    // 1024 bytes.
    user.willAnswer(Answer::Yes);
    exportAll(Sensors, "out.SLS");
    EXPECT_TRUE(bytesEqual(folder.read("out.SLS"), bytesOf(factory)));
    user.willAnswer(Answer::No);
    exportAll(Sensors, "out.SLS");
    EXPECT_EQ(folder.read("out.SLS").size(), 1024);
}

TEST_F(Export, TheOlderFormatChangesOnlyTheExtensionAndAsksAboutThatFile) {
    // By name A would come first, so a file that begins with "B " shows that the sensor of channel
    // type 3 was left out.
    store(sensorWith("A", &Sensor_Record::Sensor_Channel_Type, 3));
    store(sensorNamed("B"));
    folder.write("a.SLS.b.SLS", "chosen");
    folder.write("a.SLS.b.SEN", "other");

    user.willAnswer(Answer::No);
    // Only the last extension is exchanged, which turns a.SLS.b.SLS into a.SLS.b.SEN. The question
    // must name that file, since it is the one that would be overwritten, and the chosen .SLS file
    // stays untouched even after a Yes.
    exportAll(OlderSensors, "a.SLS.b.SLS");
    EXPECT_EQ(folder.read("a.SLS.b.SEN"), "other");
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("a.SLS.b.SEN")));

    user.willAnswer(Answer::Yes);
    exportAll(OlderSensors, "a.SLS.b.SLS");
    EXPECT_EQ(folder.read("a.SLS.b.SEN").size(), 340);
    EXPECT_EQ(folder.read("a.SLS.b.SEN").left(2), "B ");
    EXPECT_EQ(folder.read("a.SLS.b.SLS"), "chosen");
    EXPECT_EQ(user.takeMessages().last(), success);
    EXPECT_EQ(user.fileRequests.at(0).defaultExtension, "SEN");
}

TEST_F(Export, ClaimsNoSuccessAfterAFailure) {
    store(sensorNamed("A"));
    exportAll(Sensors, "missing/out.SLS");
    makeSensorList(folder.path("missing/out.TXT"));
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("nicht geschrieben"), HasText("nicht geschrieben")));

    // With the database closed the sensors cannot be read, and the database's report must be the
    // only message.
    TRM_Close_Files();
    inSensorList([](WindowDriver& ui) { ui.click("BTNEXPORT"); });
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("DATABASE: ")));
}

TEST_F(Export, OnAFullDiskClaimsNoSuccessAndKeepsTheOldFile) {
    store(markedStation("Pier"));
    folder.write("out.KEL", "older");
    {
        // The limit makes writes beyond 4096 bytes fail with EFBIG. It comes after store, which
        // writes to the database file, and ends with the block.
        const FileSizeLimit belowOneStation(4096);
        exportAll(Stations, "out.KEL");
    }
    EXPECT_THAT(user.takeMessages(), ElementsAre(AllOf(HasText("nicht geschrieben"), HasText(std::strerror(EFBIG)))));
    EXPECT_EQ(folder.read("out.KEL"), "older");
}

TEST_F(Export, AnIncompleteOneIsCalledSoAndReplacesNoFile) {
    store(sensorNamed("A"));
    folder.write("backup.SLS", "the last good copy");
    inWindow(Sensors, [&](WindowDriver& ui) {
        ui.click("BTNALL");
        // The records are ticked but can no longer be read. An existing file keeps its content,
        // while a new one is left behind and called incomplete, so each export gives the
        // database's report and one message of its own.
        TRM_Close_Files();
        exportTo(ui, "backup.SLS");
        exportTo(ui, "new.SLS");
    });
    EXPECT_EQ(folder.read("backup.SLS"), "the last good copy");
    EXPECT_TRUE(QFile::exists(folder.path("new.SLS")));
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("DATABASE: "), HasText("bleibt unverändert"),
                                                 HasText("DATABASE: "), HasText("ist unvollständig")));
}

TEST_F(Export, AnEmptyDatabaseGivesAnEmptyRowAndAnEmptyFile) {
    folder.write("out.KEL", "old");
    inWindow(Stations, [&](WindowDriver& ui) {
        // The grid keeps one empty row when there is nothing to list, and ticking it must not put
        // a record into the file.
        EXPECT_THAT(listed(ui), ElementsAre(":"));
        ui.click("BTNALL");
        exportTo(ui, "out.KEL");
    });
    EXPECT_EQ(folder.read("out.KEL"), "");
    EXPECT_THAT(user.takeMessages(), ElementsAre(success));
}

TEST_F(Export, TheSensorListNamesAllSensorsAndChangesThoseOfSdi12) {
    Sensor_Record sdi = sensorWith("Böe 3 s", &Sensor_Record::Sensor_Channel_Type, 4);
    store(sdi);
    store(sensorNamed("A"));

    // The correction of the channel type 4 sensor is stored even though the user cancels the file.
    // The other sensor keeps its minimum of 80.
    makeSensorList(std::nullopt);
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    sdi.Sensor_Min_Valid = 0;
    EXPECT_TRUE(recordsEqual(Read_Record_Sensor("Böe 3 s").value(), sdi));
    EXPECT_EQ(Read_Record_Sensor("A")->Sensor_Min_Valid, 80);

    makeSensorList(folder.path("out.TXT"));
    // The list is written with one byte for each character, so "ö" is the Latin-1 byte 0xF6 (octal
    // 366), and lines end in CR LF.
    EXPECT_EQ(folder.read("out.TXT"), "A\r\nB\366e 3 s\r\n");
    EXPECT_THAT(user.takeMessages(), ElementsAre(success));
}

TEST_F(Export, ItsWindowsAreTidyInBothLanguages) {
    store(stationNamed("Mast"));
    store(sensorNamed("Pt100"));
    store(sensorNamed("Windgeschwindigkeit 10 m Mast NW"));
    // German comes first, because the switch to English holds for the rest of the test.
    for (const bool english : {false, true}) {
        if (english)
            folder.useEnglish();
        inWindow(Sensors, [](WindowDriver& ui) { ui.inspect(); });
        inWindow(Stations, [](WindowDriver& ui) { ui.inspect("-stations"); });
        inSensorList([](WindowDriver& ui) { ui.inspect(); });
    }
}

} // namespace
} // namespace keldra::test
