/*
 * Drives the reorganisation window through PACKDATA_SHOW and then checks the files left in the
 * test folder. Each script is registered with whenOpens before the window is shown, because it
 * runs while the window is open. One test tries to leave during the work; the other gives the
 * window files it must not touch and reads why it left them.
 */
#include "record_files/reorganisation_window.h"

#include "platform/files.h"
#include "record_files/record_files_test.h"

#include <QObject>

namespace keldra::test {
namespace {

using ReorganisationWindow = DatabaseTest;
using testing::ElementsAre;

TEST_F(ReorganisationWindow, RebuildsTheFilesAndCannotBeLeftMeanwhile) {
    store(sensorNamed("Pt100"));
    // The first pass expects the German text; useEnglish at the end of the loop body makes the
    // second pass English.
    for (const QString done : {"Reorganisation durchgeführt.", "Reorganisation completed."}) {
        windows.whenOpens("PACKDATA", [&](WindowDriver& ui) {
            bool tried = false;
            // Context object of the queued call: Qt drops a call still pending when it is
            // destroyed, so the lambda cannot run on locals that are gone.
            QObject whileWaiting;
            const auto tryToLeave = [&] {
                tried = !ui.isEnabled("CMDREORG") && !ui.isEnabled("CMDEXIT");
                ui.window().requestClose();
            };
            ui.find<Button>("CMDREORG").whileHeld([&](bool down) {
                // The attempt is queued, so it runs when events are next handled. It counts only
                // if that happens during the work, when both buttons are disabled.
                if (!down)
                    QMetaObject::invokeMethod(&whileWaiting, tryToLeave, Qt::QueuedConnection);
            });
            ui.click("CMDREORG");
            EXPECT_TRUE(tried);
            ASSERT_TRUE(ui.isOpen());
            EXPECT_EQ(ui.text("LBLFILE"), "K_SENSOR");
            EXPECT_EQ(ui.text("LBLSTATUS"), done);
            ui.inspect();
            ui.click("CMDEXIT");
        });
        PACKDATA_SHOW(nullptr);
        folder.useEnglish();
    }
    EXPECT_TRUE(FileExists(folder.path("K_SENSOR.OLD")));
    EXPECT_TRUE(Read_Record_Sensor("Pt100"));
}

TEST_F(ReorganisationWindow, NamesTheFilesThatItLeavesAsTheyAreAndWhy) {
    store(stationNamed("Mast"));
    // The key is S002 padded with blanks to 31 characters, and the value is one zero byte, too
    // little for a record.
    changeAsAnotherProgram(DataFile::Station, {"INSERT INTO records VALUES (CAST(printf('%-31s', 'S002') AS BLOB), "
                                               "x'00')"});
    // A file that an installation took over: cut, beside a log that the engine cannot use.
    const QByteArray relays = folder.read("K_AKTOR.TDF");
    folder.write("K_MODEM.TDF", relays);
    changeAsAnotherProgram("K_MODEM.TDF", {"PRAGMA journal_mode = WAL"});
    // Whole pages of 4096 bytes less 1,000 bytes are no whole number of pages: 8,192 bytes would
    // become 7,192.
    const QByteArray cut = folder.read("K_MODEM.TDF").chopped(1'000);
    folder.write("K_MODEM.TDF", cut);
    folder.write("K_MODEM.TDF-wal", QByteArray(5'000, 'x'));
    const auto reorganise = [&] {
        windows.whenOpens("PACKDATA", [&](WindowDriver& ui) {
            ui.click("CMDREORG");
            ui.click("CMDEXIT");
        });
        PACKDATA_SHOW(nullptr);
    };

    reorganise();
    EXPECT_THAT(
        user.takeMessages(),
        ElementsAre(testing::AllOf(
            HasText("K_LOGGER: File corrupt (rows that hold no record, of the keys S002)\n"),
            HasText(QString("K_MODEM: File corrupt (its %1 bytes are no whole number of its pages of 4096 bytes)")
                        .arg(cut.size())))));
    EXPECT_TRUE(bytesEqual(folder.read("K_MODEM.TDF"), cut));
    // A file left as it is gets no .OLD copy; the second run, with the bad row erased, makes one.
    EXPECT_FALSE(QFile::exists(folder.path("K_LOGGER.OLD")));

    // Erasing the name removes the row; a trigger makes a table no record file.
    EXPECT_EQ(Erase_Record_Station("S002"), StoreResult::Done);
    // SQLite takes a -wal file beside a database as belonging to it, so the stray one goes before
    // the sound file returns.
    QFile::remove(folder.path("K_MODEM.TDF-wal"));
    folder.write("K_MODEM.TDF", relays);
    changeAsAnotherProgram("K_MODEM.TDF", {"CREATE TRIGGER quiet BEFORE INSERT ON records BEGIN "
                                           "SELECT RAISE(IGNORE); END"});
    const QByteArray triggered = folder.read("K_MODEM.TDF");
    reorganise();
    EXPECT_THAT(user.takeMessages(),
                ElementsAre(HasText("\n\nK_MODEM: Not a TSUNAMI file (its table has triggers: quiet)\n")));
    EXPECT_TRUE(bytesEqual(folder.read("K_MODEM.TDF"), triggered));
    EXPECT_TRUE(FileExists(folder.path("K_LOGGER.OLD")));
    EXPECT_TRUE(Read_Record_Station("Mast"));
}

} // namespace
} // namespace keldra::test
