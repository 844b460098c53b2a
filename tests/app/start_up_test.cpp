/*
 * Runs the program from start to exit under many conditions: languages, command line words,
 * instance locks, damaged or unwritable files, and screen sizes. The fixture switches the login
 * off, so the start window can be worked at once. Most tests choose a language first, since the
 * program otherwise opens the language window, and then use runProgram, which hands the start
 * window to a script and expects a normal exit. Tests that expect another ending call WINMAIN
 * themselves. Windows opened from the start window need their script registered before the click,
 * because the click returns only after they have closed.
 */
#include "app/start_up.h"

#include "link/security_parameter.h"
#include "model/stores.h"
#include "platform/files.h"
#include "platform/forms/placement.h"
#include "platform/named_lock.h"
#include "shell/language.h"
#include "shell/program.h"
#include "shell/windows/banners.h"
#include "shell/workspace.h"
#include "support/database_test.h"
#include "support/file_size_limit.h"
#include "support/help_viewer.h"
#include "support/program_test.h"
#include "support/user_accounts.h"
#include "support/window_driver.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWidget>

#include <csignal>
#include <map>
#include <sys/file.h>

namespace keldra::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class StartUp : public ProgramTest {
protected:
    StartUp() { prepareStoreWithoutLogin(); }

    void chooseLanguage(const QString& language) { ASSERT_TRUE(GetSetLanguage_Write(language)); }

    /// Runs the program, lets the script work the start window, and leaves by the exit button.
    void runProgram(const QStringList& words, const ModalWindows::Script& script, Start start = Start::ByUser) {
        // The script is copied into the registered one, which then does not depend on the caller's
        // object.
        windows.whenOpens("KPSTART", [script](WindowDriver& ui) {
            script(ui);
            ui.click("CMDEXIT");
        });
        EXPECT_EQ(WINMAIN(words, start), Ending::Exit);
    }

    // Finds the file by pattern, as its full name is not fixed here. The file outlives the run
    // that created it, so a test can also use it after runProgram has returned.
    static QString instanceLockFile() {
        const QDir locks(qEnvironmentVariable("KELDRA_LOCK_DIR"));
        return locks.filePath(locks.entryList({"*KPStart*"}, QDir::Files | QDir::Hidden).value(0));
    }

    /// Another process tries the lock that the first instance holds.
    static bool othersAreLockedOut() {
        // With --nonblock, flock gives up at once with a non-zero exit code while the lock is
        // held; otherwise it runs true, which exits with 0.
        return QProcess::execute("flock", {"--nonblock", instanceLockFile(), "true"}) != 0;
    }
};

TEST_F(StartUp, AnEmptyFolderAsksForTheLanguageAndRestarts) {
    folder.useEnglish();
    windows.whenOpens("SPRACHE", [](WindowDriver& ui) {
        EXPECT_THAT(ui.find<List>("CBSPRACHE").texts(), ElementsAre("DEUTSCH", "ENGLISH"));
        ui.inspect();
        ui.choose("CBSPRACHE", "ENGLISH");
        ui.click("CMDOK");
    });
    // Choosing a language does not lead on to the start window: WINMAIN returns Restart, and the
    // caller has to start the program again.
    EXPECT_EQ(WINMAIN({}), Ending::Restart);

    // Plays the restarted process, with the words and the start kind that a successor gets. It
    // must come up in the new language without asking again, and hold the instance lock like a
    // first start.
    runProgram(
        restartWords({}),
        [](WindowDriver&) {
            EXPECT_EQ(CurrentLanguage(), "ENGLISH");
            EXPECT_TRUE(othersAreLockedOut());
        },
        Start::Successor);
    const QByteArray workspace = folder.read("K_PLT.WRK");
    EXPECT_EQ(workspace.size(), 652);
    // The language stands at byte 64, padded with spaces: seven letters and one blank make the
    // eight bytes compared.
    EXPECT_EQ(workspace.mid(64, 8), "ENGLISH ");
}

TEST_F(StartUp, ALanguageThatCannotBeSavedIsReportedAndNothingRestarts) {
    const auto chooseAndGiveUp = [this] {
        // After the failed save the language window is still open, so the script has to close it
        // by its frame, which makes this an ordinary exit.
        windows.whenOpens("SPRACHE", [](WindowDriver& ui) {
            ui.click("CMDOK");
            ui.closeFrame();
        });
        EXPECT_EQ(WINMAIN({}), Ending::Exit);
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("nicht gespeichert")));
    };
    {
        // The workspace takes 652 bytes, so a limit of 100 makes its write fail partway. The inner
        // scope confines the limit to this first attempt.
        const FileSizeLimit belowTheWorkspace(100);
        std::signal(SIGXFSZ, SIG_DFL); // as it is before the program starts, where a write past the limit ends it
        chooseAndGiveUp();
    }
    // The second way to fail: a folder occupies the name, so the file cannot be put in its place.
    QDir(ProgramFolder()).mkdir("K_PLT.WRK");
    chooseAndGiveUp();
}

TEST_F(StartUp, OnlyAnInstanceWithoutMultiInstLocksOthersOut) {
    chooseLanguage("DEUTSCH");
    // This run comes first because it leaves the lock file behind, which the second check then
    // finds free.
    runProgram({}, [](WindowDriver&) { EXPECT_TRUE(othersAreLockedOut()); });
    runProgram({"multi_inst"}, [](WindowDriver&) { EXPECT_FALSE(othersAreLockedOut()); });
}

TEST_F(StartUp, ASecondStartIsTurnedAwayButARestartIsNot) {
    chooseLanguage("DEUTSCH");
    // A complete run just to create the lock file, which the test then locks itself in the role of
    // a first instance.
    runProgram({}, [](WindowDriver&) {});
    QFile firstInstance(instanceLockFile());
    ASSERT_TRUE(firstInstance.open(QIODevice::ReadOnly));
    // A flock belongs to the opened file, not to the process. The program's own opening of the
    // same file therefore meets this lock although both run in one process.
    ASSERT_EQ(flock(firstInstance.handle(), LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(WINMAIN({}), Ending::Failed);
    // Upper case here and lower case in the test above: the word is accepted in either.
    runProgram({"MULTI_INST"}, [](WindowDriver&) {});
    // The successor starts although the lock is still held, since the instance it replaces may not
    // have ended yet. The single message expected below comes from the plain start.
    runProgram(
        restartWords({}), [](WindowDriver&) {}, Start::Successor);
    EXPECT_THAT(user.takeMessages(), ElementsAre("K_Plt wird bereits ausgeführt!"));
}

TEST_F(StartUp, AnEditorIsMinimisedWithTheStartWindowAndForgottenOnceItIsGone) {
    chooseLanguage("DEUTSCH");
    runProgram({}, [&](WindowDriver& ui) {
        // Runs inside the click on CMDAKTOR, while both windows exist. Minimising the editor takes
        // the start window along, and restoring the start window brings the editor back.
        windows.whenOpens("KPAKTOR", [&](WindowDriver& editor) {
            editor.window().minimize();
            EXPECT_TRUE(ui.window().widget().isMinimized());
            ui.window().restore();
            EXPECT_FALSE(editor.window().widget().isMinimized());
            editor.click("CMDEXIT");
        });
        ui.click("CMDAKTOR");

        // A reference to the closed editor would be followed here, which the address sanitizer reports.
        ui.window().minimize();
        ui.window().restore();
        EXPECT_FALSE(ui.window().widget().isMinimized());
    });
}

TEST_F(StartUp, EndsAfterTheUsageTextOrWhenTheDatabaseCannotBeOpened) {
    chooseLanguage("DEUTSCH");
    // No start window script is registered in this test: neither ending may get as far as opening
    // that window.
    EXPECT_EQ(WINMAIN({"?"}), Ending::Exit);
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("Valid commandline parameters:")));

    folder.write("K_LOGGER.TDF", QByteArray(4096, 'x'));
    EXPECT_EQ(WINMAIN({}), Ending::Failed);
    // Contains rather than ElementsAre, as the database's own reports may come before this closing
    // message.
    EXPECT_THAT(user.takeMessages(), Contains(HasText("K_Plt wird beendet.")));
}

TEST_F(StartUp, EndsWithAReportWhenTheRecordLockCannotWork) {
    chooseLanguage("DEUTSCH");
    // An ordinary file serves as the lock folder, so no lock file can be created beneath it.
    folder.write("not a folder", "");
    qputenv("KELDRA_LOCK_DIR", folder.path("not a folder").toLocal8Bit());
    EXPECT_EQ(WINMAIN({}), Ending::Failed);
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("K_Plt wird beendet.")));
}

TEST_F(StartUp, EndsWithTheReportOfARecordFileCutShortOrWithTriggersAndLeavesItAsItIs) {
    chooseLanguage("DEUTSCH");
    TRM_Init_Database();
    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
    for (const char* name : {"Mast", "Zug"}) {
        Station_Record station = stationNamed(name);
        ASSERT_EQ(Write_Record_Station(station), StoreResult::Done);
    }
    // The files are closed before another program changes them, so the program's own connection is
    // out of the way.
    TRM_Close_Files();
    // The trigger sets each updated record back to its old data. An update would seem to succeed
    // and yet change nothing, which is why such a file has to be refused at opening.
    changeAsAnotherProgram(DataFile::Station, {"CREATE TRIGGER back AFTER UPDATE ON records BEGIN "
                                               "UPDATE records SET data = old.data WHERE key = old.key; END"});
    const QByteArray triggered = folder.read("K_LOGGER.TDF");
    // Dropping the trigger after its bytes were saved leaves the two cases with one defect each:
    // this file is sound until it is cut.
    changeAsAnotherProgram(DataFile::Station, {"PRAGMA journal_mode = WAL", "DROP TRIGGER back"});
    const QByteArray logged = folder.read("K_LOGGER.TDF");
    ASSERT_EQ(logged[18], 2); // in the write-ahead format

    struct Case {
        const char* what;
        QByteArray file;
        QString report;
    };
    // Cutting 1,000 bytes off the end leaves the last page incomplete, while the file's header
    // stays readable.
    for (const auto& [what, file, report] : {Case{"cut, beside a log of noise", logged.chopped(1'000), "File corrupt"},
                                             Case{"with a trigger", triggered, "Not a TSUNAMI file"}}) {
        folder.write("K_LOGGER.TDF", file);
        // A log of noise lies beside the file in both cases; opening must neither apply it nor
        // alter the file, as the comparison of bytes below checks.
        folder.write("K_LOGGER.TDF-wal", QByteArray(5'000, 'x'));
        EXPECT_EQ(WINMAIN({}), Ending::Failed) << what;
        EXPECT_THAT(user.takeMessages(), ElementsAre("DATABASE: " + report + " | Operation:  0  |  File: K_LOGGER.TDF",
                                                     HasText("Unable to open file"), HasText("K_Plt wird beendet.")))
            << what;
        EXPECT_TRUE(bytesEqual(folder.read("K_LOGGER.TDF"), file)) << what;
    }
}

TEST_F(StartUp, SaysWhereTheEarlierContentOfAFileWhoseSaveWasCutOffIsKept) {
    chooseLanguage("DEUTSCH");
    const QString kept = QDir(qEnvironmentVariable("KELDRA_LOCK_DIR")).filePath("kept");
    ASSERT_TRUE(QDir().mkpath(kept) &&
                QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    folder.write("CF.CSV", "half new");
    const QString path = folder.path("CF.CSV");
    // This pair is what an interrupted save leaves: the .path file names the file being saved, and
    // the .old file holds its earlier content. The shared beginning of their names ties them
    // together.
    ASSERT_TRUE(replaceFile(kept + "/1234-CF.CSV.path", path.toUtf8() + '\n') &&
                replaceFile(kept + "/1234-CF.CSV.old", "old"));
    // The leftover is only reported; the program still starts normally.
    runProgram({}, [](WindowDriver& ui) { EXPECT_TRUE(ui.window().widget().isVisible()); });
    EXPECT_THAT(user.takeMessages(),
                ElementsAre(AllOf(HasText("unterbrochen"), HasText(path + ": " + kept + "/1234-CF.CSV.old"))));
}

TEST_F(StartUp, TheServiceEntriesNeedTheExtendedMode) {
    chooseLanguage("DEUTSCH");
    runProgram({}, [](WindowDriver& ui) {
        ui.click("CMDMENU");
        EXPECT_THAT(ui.menuTexts(), Not(Contains("Satzlängen anpassen")));
    });
    runProgram({"Qv_TaR"}, [](WindowDriver& ui) {
        EXPECT_EQ(ui.text("TITLE"), "KELDRA_Q7_Plt   *A_M*");
        ui.click("CMDMENU");
        ui.chooseFromMenu(1391);
    });
    EXPECT_THAT(user.takeMessages(), ElementsAre("Datensatzlänge wird angepasst", "Fertig"));
}

TEST_F(StartUp, AChangeOfLanguageEndsWithARestart) {
    folder.useEnglish();
    chooseLanguage("ENGLISH");
    // Not runProgram, because the language change itself ends the program: there is no exit button
    // to click afterwards, and the ending is Restart.
    windows.whenOpens("KPSTART", [](WindowDriver& ui) {
        ui.click("CMDMENU");
        ui.chooseFromMenu(1382);
    });
    windows.whenOpens("SPRACHE", [](WindowDriver& ui) {
        EXPECT_EQ(ui.text("CBSPRACHE"), "ENGLISH");
        ui.choose("CBSPRACHE", "DEUTSCH");
        ui.click("CMDOK");
    });
    EXPECT_EQ(WINMAIN({}), Ending::Restart);
    EXPECT_EQ(folder.read("K_PLT.WRK").mid(64, 8), "DEUTSCH ");
}

TEST_F(StartUp, APositionOffTheDesktopComesBackAtItsEdge) {
    // Only the axis that is off the desktop is corrected: X goes to 0, while Y keeps its 20.
    WorkspaceRecord.X = 100'000;
    WorkspaceRecord.Y = 20;
    chooseLanguage("DEUTSCH");
    runProgram({}, [](WindowDriver&) {});
    EXPECT_EQ(WorkspaceRecord.X, 0);
    EXPECT_EQ(WorkspaceRecord.Y, 20);
}

/// A position that leaves the window partly off its screen moves it inside, by the least that brings it in.
TEST_F(StartUp, ClosingTheFrameIsTheExitAndKeepsTheWindowOnTheDesktop) {
    const QRect desktop = desktopBounds();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The last position still accepted lies 100 pixels before the desktop's far edges. With a
    // width of 1920 that is 1820, which is merely moved inside, whereas 1821 counts as off the
    // desktop and becomes 0.
    const int right = desktop.width() - 100, bottom = desktop.height() - 100;
    QSize frame;
    struct Case {
        QPoint saved, kept;
    };
    // The pair -1, -1 marks a result that depends on the size of the window's frame and is worked
    // out after the run. The other results are fixed.
    const Case cases[] = {
        {{right, bottom}, {-1, -1}}, {{right + 1, bottom + 1}, {0, 0}}, {{-1, 7}, {0, 7}}, {{5, -1}, {5, 0}}};
    chooseLanguage("DEUTSCH");
    // Copies each case instead of referring to it, because kept is overwritten below for the
    // marked one.
    for (auto [saved, kept] : cases) {
        WorkspaceRecord.X = saved.x();
        WorkspaceRecord.Y = saved.y();
        ASSERT_TRUE(writeWorkspace());
        windows.whenOpens("KPSTART", [&frame](WindowDriver& ui) {
            // The size has to be taken while the window exists; it is needed after WINMAIN has
            // returned.
            frame = ui.window().widget().frameGeometry().size();
            ui.closeFrame();
        });
        EXPECT_EQ(WINMAIN({}), Ending::Exit);
        // QRect::bottomRight is the last pixel inside, hence the added 1. On a screen of 1920 by
        // 1080 at the origin, a frame of 800 by 600 gives 1919 - 800 + 1 = 1120 and 1079 - 600 + 1
        // = 480, so it ends exactly at the edge.
        if (kept == QPoint(-1, -1))
            kept = screen.bottomRight() - QPoint(frame.width(), frame.height()) + QPoint(1, 1);
        const Workspace stored = recordFrom<Workspace>(folder.read("K_PLT.WRK"));
        EXPECT_EQ(QPoint(stored.X, stored.Y), kept) << saved.x() << ", " << saved.y();
    }
}

/// On the usual screen and on a laptop's, at any scale, the start window and the editors open inside the free area,
/// and scrolling brings every control into it. The start window's buttons are all whole and in view; where an editor
/// is too high for the screen, only its page scrolls, and its tool bar and tab row stay in view. Where there is room,
/// an editor opens beside the start window.
TEST_F(StartUp, WindowsOpenInsideTheScreenWithEveryControlWithinReach) {
    const std::pair<QString, QString> editors[] = {
        {"CMDSTATION", "KPSTATION"}, {"CMDSENSOR", "KPSENSOR"}, {"CMDTABELLE", "KPSHOWCSV"}, {"CMDGRAFIK", "GRAFIK"}};
    const QStringList startButtons = {"CMDSTATION", "CMDUTILITY", "CMDMOMENTAN", "CMDMITTELWERT",
                                      "CMDTABELLE", "CMDGRAFIK",  "CMDMENU",     "CMDSENSOR",
                                      "CMDAKTOR",   "CMDINFO",    "CMDHELP",     "CMDEXIT"};
    struct Steady {
        int width; ///< a narrower screen scrolls the window sideways as a whole
        QStringList controls;
    };
    // The controls that must stay in view without scrolling, by editor. A width of 0 makes the
    // check apply on any screen.
    const std::map<QString, Steady> steady = {{"KPSTATION", {1000, {"SAVE", "EXIT", "TAB", "STATION"}}},
                                              {"KPSENSOR", {860, {"CMDSAVE", "CMDEXIT", "CBSENSOR"}}},
                                              {"KPSHOWCSV", {0, {"CMDOPEN", "CMDEXIT"}}},
                                              {"GRAFIK", {0, {"CMDOPEN", "CMDEXIT"}}}};
    chooseLanguage("DEUTSCH");
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        // Saving the corner of the screen's free area as the position makes the program open its
        // start window on that screen.
        WorkspaceRecord.X = area.x();
        WorkspaceRecord.Y = area.y();
        ASSERT_TRUE(writeWorkspace());
        runProgram({}, [&](WindowDriver& start) {
            EXPECT_THAT(start.outOfReach(), IsEmpty()) << screen->name().toStdString();
            EXPECT_THAT(start.outOfSteadyView(startButtons), IsEmpty()) << screen->name().toStdString();
            // Measured before an editor opens, as the reference for the check that the two windows
            // stand side by side.
            const QRect startFrame = start.window().widget().frameGeometry();
            for (const auto& [button, editor] : editors) {
                windows.whenOpens(editor, [&](WindowDriver& ui) {
                    EXPECT_THAT(ui.outOfReach(), IsEmpty()) << screen->name().toStdString();
                    if (const Steady& part = steady.at(editor); part.width <= area.width()) {
                        EXPECT_THAT(ui.outOfSteadyView(part.controls), IsEmpty()) << screen->name().toStdString();
                    }
                    const QRect frame = ui.window().widget().frameGeometry();
                    // The position beside the start window is checked only on the primary screen
                    // and only for these two editors. QRect::right is still inside the frame, so
                    // greater means no overlap.
                    if (screen == QGuiApplication::primaryScreen() &&
                        (editor == u"KPSTATION" || editor == u"KPSENSOR")) {
                        EXPECT_GT(frame.left(), startFrame.right()) << editor.toStdString();
                    }
                    // The station editor names its exit button differently from the other windows.
                    ui.click(editor == u"KPSTATION" ? "EXIT" : "CMDEXIT");
                });
                start.click(button);
            }
        });
    }
}

TEST_F(StartUp, OpensTheLibraryEditors) {
    chooseLanguage("DEUTSCH");
    runProgram({}, [&](WindowDriver& ui) {
        for (const QString library : {"SENSOR", "AKTOR"}) {
            // Button and window share the library's name, so SENSOR leads from CMDSENSOR to
            // KPSENSOR.
            windows.whenOpens("KP" + library, [](WindowDriver& editor) { editor.click("CMDEXIT"); });
            ui.click("CMD" + library);
        }
    });
}

TEST_F(StartUp, TheMenuOpensTheExchangeWindows) {
    // Menu command, window name and title. Several commands open the same window, so only the
    // title shows that the right variant came up.
    const std::tuple<int, QString, QString> entries[] = {{1378, "KPEXPORT", "Export Station"},
                                                         {1380, "KPEXPORT", "Export Sensor"},
                                                         {1389, "KPEXPORT", "Export Sensor KELDRA II Format"},
                                                         {1379, "KPIMPORT", "Import Station"},
                                                         {1381, "KPIMPORT", "Import Sensor"},
                                                         {1387, "KPMYSENSORS", "My Sensors Only"},
                                                         {1388, "PACKDATA", "Datenbank Reoraganisation"},
                                                         {1390, "KPSENLISTE", "Sensorliste erstellen"}};
    chooseLanguage("DEUTSCH");
    folder.write("empty", "");
    runProgram({"Qv_TaR"}, [&](WindowDriver& ui) {
        for (const auto& [command, name, title] : entries) {
            // The import asks for a file before its window opens, so the answer must be ready
            // before the menu entry is chosen. An empty file is enough to open it.
            if (name == u"KPIMPORT")
                user.willChooseFile(folder.path("empty"));
            windows.whenOpens(name, [expected = title](WindowDriver& opened) {
                EXPECT_EQ(opened.window().title(), expected);
                opened.closeFrame();
            });
            ui.click("CMDMENU");
            ui.chooseFromMenu(command);
        }
    });
}

TEST_F(StartUp, TheLiveValuesNeedAStation) {
    chooseLanguage("DEUTSCH");
    // No window script is registered for the live values: without a station, the message has to
    // take the window's place.
    runProgram({}, [](WindowDriver& ui) { ui.click("CMDMOMENTAN"); });
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("Es ist keine Station ausgewählt.")));
}

TEST_F(StartUp, OpensTheUtilitiesAndTheStatusCodes) {
    chooseLanguage("DEUTSCH");
    runProgram({}, [&](WindowDriver& ui) {
        // Created within the run, since the record files are open only while the program is
        // working with them.
        ASSERT_EQ(Create_Default_Station(), StoreResult::Done);
        for (const char* name : {"KPUTILITY", "KPSTATUSCODE"})
            windows.whenOpens(name, [](WindowDriver& window) { window.click("CMDEXIT"); });
        ui.click("CMDUTILITY");
        ui.click("CMDMENU");
        ui.chooseFromMenu(1377);
    });
}

TEST_F(StartUp, HelpSaysThatNoHelpFileIsInstalledOrHandsItsContextToTheViewer) {
    chooseLanguage("DEUTSCH");
    // Without a help file, F1 must say which file is missing; the second run below must bring no
    // message.
    runProgram({}, [](WindowDriver& ui) { ui.press(Qt::Key_F1); });
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("K_PLT.CHM")));

    runProgram({}, [&](WindowDriver& ui) {
        EXPECT_THAT(contextsOpenedByF1(ui), ElementsAre("")); // the default topic
        windows.whenOpens("INFO", [](WindowDriver& info) {
            // The information window passes its own context instead of the start window's.
            EXPECT_THAT(contextsOpenedByF1(info), ElementsAre("220"));
            info.click("CMDEXIT");
        });
        ui.click("CMDINFO");
    });
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_F(StartUp, KeepsItsFilesInAFolderOfAnyLengthAndCase) {
    // One part has 41 characters, so four of them make at least 164, above the 128 checked below.
    // Blanks and mixed case must survive in the path as well.
    const QString deep = folder.path(QString("Data of the Station Network in the North/").repeated(4));
    ASSERT_TRUE(QDir().mkpath(deep) && deep.size() > 128);
    // Set before the language is chosen, so that the first file written already goes to the deep
    // folder.
    qputenv("KELDRA_HOME", deep.toLocal8Bit());
    chooseLanguage("DEUTSCH");
    runProgram({}, [](WindowDriver&) {});
    for (const char* file : {"K_PLT.WRK", "K_LOGGER.TDF", "K_SENSOR.TDF", "K_AKTOR.TDF"})
        EXPECT_TRUE(FileExists(QDir(deep).filePath(file))) << file;
}

TEST_F(StartUp, DamagedFilesAndAWorkspaceThatCannotBeWrittenStopNothing) {
    QByteArray garbage(3000, '\0');
    // As 251 is prime, the remainders run through all values from 0 to 250 before they repeat: 0,
    // 138, 25 and so on. The content is the same in every run.
    for (int at = 0; at < garbage.size(); ++at)
        garbage[at] = static_cast<char>(at * 7919 % 251); // NUL, line ends, brackets, "=" and bytes above 127
    folder.write("ENGLISH.INI", garbage);
    folder.write("keldra.conf", garbage);
    chooseLanguage("ENGLISH");
    runProgram({}, [&](WindowDriver& ui) {
        EXPECT_EQ(ui.text("TITLE"), "KELDRA_Q7_Plt");
        windows.whenOpens("INFO", [](WindowDriver& info) {
            // The damaged language file yields no text for this title, so the marker appears in
            // its place and the window still opens.
            EXPECT_EQ(info.window().title(), MissingTextMarker);
            info.click("CMDEXIT");
        });
        ui.click("CMDINFO");
        // What the exit would write over is now a folder.
        ASSERT_TRUE(QFile::remove(folder.path("K_PLT.WRK")) && QDir(ProgramFolder()).mkdir("K_PLT.WRK"));
    });
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_F(StartUp, AWorkspaceOfRandomBytesStopsNothing) {
    // A fixed seed gives the same four records each time, so a failure can be repeated.
    std::mt19937 random(1);
    for (int run = 0; run < 4; ++run) {
        Workspace damaged = randomRecord<Workspace>(random);
        // The language has to stay valid; otherwise the program would ask for one instead of
        // opening the start window.
        damaged.Language = BuiltInLanguage;
        folder.write("K_PLT.WRK", bytesOf(damaged));
        runProgram({}, [](WindowDriver& ui) { EXPECT_TRUE(ui.window().widget().isVisible()); });
        const Workspace stored = recordFrom<Workspace>(folder.read("K_PLT.WRK"));
        EXPECT_EQ(stored.Language.text(), damaged.Language.text());
        // From byte 104 on, the record must come back unchanged, however odd its values. Before
        // that only the language is compared, because the program may correct a position that lies
        // off the desktop.
        EXPECT_TRUE(bytesEqual(bytesOf(stored).sliced(104), bytesOf(damaged).sliced(104)));
    }
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_F(StartUp, ItsWindowsAreTidyInBothLanguages) {
    folder.useEnglish();
    for (const char* language : {"DEUTSCH", "ENGLISH"}) {
        chooseLanguage(language);
        runProgram({}, [&](WindowDriver& ui) {
            ui.inspect();
            windows.whenOpens("INFO", [](WindowDriver& info) {
                info.inspect();
                // More than one row shows that the list was really filled, since an empty one
                // could pass the inspection too.
                EXPECT_GT(info.find<Grid>("LSTINFO").rowCount(), 1);
                info.click("CMDEXIT");
            });
            ui.click("CMDINFO");
        });
        using enum BannerKind;
        for (const BannerKind kind : {BITTEWARTEN, LADESENSOR, MELDUNG, DATABASELOCKED}) {
            // The banners are built directly, without a program run, and inspected in the language
            // chosen at the top of the loop.
            BannerWindow banner(nullptr, kind);
            WindowDriver(banner).inspect();
        }
    }
}

} // namespace
} // namespace keldra::test
