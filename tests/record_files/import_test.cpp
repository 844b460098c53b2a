/*
 * Drives the import window with prepared files and checks what it lists, what the database holds
 * afterwards and the wording of the messages. The file is read twice: on opening, to list the
 * records and report those that cannot be imported, and again on BTNIMPORT, to fetch the ticked
 * ones. Several tests therefore change the file or close the database between the two. Each import
 * ends in a report that counts the stored records and names the others by reason.
 */
#include "model/record_import.h"
#include "record_files/import_window.h"
#include "record_files/record_files_test.h"
#include "shell/program.h"
#include "support/file_size_limit.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace keldra::test {
namespace {

using enum Exchange_Mode;
using testing::ElementsAre;
using testing::IsEmpty;

// These texts are put together into whole expected messages, so their wording and the blank lines
// between them have to match the program exactly.
const QString success = "Der Import wurde erfolgreich durchgeführt!";
const QString unreadable = "Die Datei kann nicht gelesen werden";
const QString notSaved = "Der Datensatz konnte nicht gespeichert werden.";
const QString nothing = "Es wurde kein Datensatz importiert.";
const QString leftOut = "Ausgelassen (Nummern in der Datei):";

QString stored(int count) {
    return "Gespeicherte Datensätze: " + QString::number(count);
}

// The report after an import in which no ticked record failed. A list of left-out records may
// still follow it.
QString imported(int count) {
    return success + "\n\n" + stored(count);
}

class Import : public DatabaseTest {
protected:
    // The file is chosen as the window opens, so the choice is queued before the SHOW call. The
    // file need not exist, which one test uses for its missing file.
    void withFile(Exchange_Mode mode, const QString& name, const ModalWindows::Script& script) {
        user.willChooseFile(folder.path(name));
        windows.whenOpens("KPIMPORT", [&](WindowDriver& ui) {
            script(ui);
            ui.click("BTNEXIT");
        });
        KPIMPORT_SHOW(nullptr, mode);
    }

    // Uses the one name "in" for each content, so a later call replaces the file and
    // listingLeavesOut can tell its path.
    void inWindow(Exchange_Mode mode, const QByteArray& content, const ModalWindows::Script& script) {
        folder.write("in", content);
        withFile(mode, "in", script);
    }

    // Static, so that it can be passed as a script without a lambda around it.
    static void importAll(const WindowDriver& ui) {
        ui.click("BTNALL");
        ui.click("BTNIMPORT");
    }

    /// The one message of listing a file that holds records which cannot be imported.
    QString listingLeavesOut(const QString& lines) const {
        return "Nicht jeder Datensatz der Datei kann importiert werden:\n" + folder.path("in") + "\n\n" + leftOut +
               '\n' + lines;
    }
};

TEST_F(Import, StoresTheTickedSensorsByteForByteAndOnlyOnce) {
    std::mt19937 random(3);
    // Random content in the other fields shows that the record is stored with each byte as it was,
    // even those that make no sense as values.
    auto wind = randomRecord<Sensor_Record>(random);
    wind.Sensor_Name = "Wind";
    store(sensorNamed("Wind"));
    inWindow(Sensors, backToBack(sensorNamed("Wind 2"), wind), [](WindowDriver& ui) {
        EXPECT_THAT(listed(ui), ElementsAre("1:Wind 2", "2:Wind"));
        // The number in the list is the record's position in the file. Row 1 is "2:Wind", which
        // replaces the stored sensor, while "Wind 2" stays unticked.
        ui.clickCell("GRID", 1, 0);
        ui.click("BTNIMPORT");
        EXPECT_FALSE(ui.isEnabled("BTNIMPORT"));
        ui.click("BTNALL"); // one import for each opening
        EXPECT_FALSE(ui.isEnabled("BTNIMPORT"));
    });
    EXPECT_THAT(Read_List_Sensor(), ElementsAre("Wind"));
    EXPECT_TRUE(recordsEqual(Read_Record_Sensor("Wind").value(), wind));
    EXPECT_THAT(user.takeMessages(), ElementsAre(imported(1)));
    EXPECT_EQ(user.fileRequests.at(0).defaultExtension, "SLS");
}

TEST_F(Import, AFactorySensorGivesWayOnlyToAnotherHoweverTheNameIsPadded) {
    constexpr auto factory = &Sensor_Record::Sensor_Factory;
    store(sensorWith("A", factory, 1));
    store(sensorWith("B", factory, 1));
    // The leading space and the trailing ÿ (0xFF) do not count, so " Aÿ" is also the factory
    // sensor A. Both ordinary records are refused without a question. The B of the file is a
    // factory sensor itself, so its value 2 replaces the stored 1, and one record is counted.
    inWindow(Sensors, backToBack(sensorNamed("A"), sensorNamed(" Aÿ"), sensorWith("B", factory, 2)), importAll);

    const auto refusal = HasText("A\n\nWerkseinstellung!");
    EXPECT_THAT(user.takeMessages(), ElementsAre(refusal, refusal, imported(1)));
    EXPECT_EQ(Read_Record_Sensor("A")->Sensor_Factory, 1);
    EXPECT_EQ(Read_Record_Sensor("B")->Sensor_Factory, 2);
}

TEST_F(Import, AStationIsReplacedOnlyAfterAYesAndAFactoryStationNotAtAll) {
    Station_Record factory = markedStation("Factory");
    factory.Factory_Definition = 1;
    store(factory);
    store(markedStation("No"));
    store(markedStation("Yes"));
    // Two answers are enough for four stations: Factory is refused without a question, and New
    // replaces nothing. The answers are used in the order of the file, No for " No" and Yes for
    // "Yes".
    user.willAnswer(Answer::No);
    user.willAnswer(Answer::Yes);
    inWindow(Stations,
             backToBack(markedStation("Factory", 2), markedStation(" No", 2), markedStation("Yes", 2),
                        markedStation("New", 2)),
             importAll);

    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("Factory\n\nWerkseinstellung!"), HasText("No\n\nWollen"),
                                                 HasText("Yes\n\nWollen"), imported(2)));
    // The stations of the file carry the number 2, so a 1 shows that the stored one was kept.
    for (const auto& [name, number] : {std::pair<QString, int>{"Factory", 1}, {"No", 1}, {"Yes", 2}, {"New", 2}})
        EXPECT_EQ(Read_Record_Station(name).value().Station_Number, number) << name.toStdString();
}

TEST_F(Import, SkipsUnmarkedStationsAndTakesAllOfATickedName) {
    // The number in brackets counts the records left out, and their positions in the file follow.
    const QString unmarked = "Falsche Stationsdefinition (1): 2";
    inWindow(Stations, backToBack(markedStation("A", 1), stationNamed("B"), markedStation("A", 3)),
             [&](WindowDriver& ui) {
                 EXPECT_THAT(listed(ui), ElementsAre("1:A", "3:A"));
                 EXPECT_THAT(user.takeMessages(), ElementsAre(listingLeavesOut(unmarked)));
                 // One tick on the first A takes the third record as well. Both have the same
                 // name, so the report counts one stored station, and the later record with number
                 // 3 is what remains.
                 ui.clickCell("GRID", 0, 0);
                 ui.click("BTNIMPORT");
             });
    // The second record of the name replaces the first that the import has just written, unasked.
    EXPECT_THAT(user.takeMessages(), ElementsAre(imported(1) + "\n\n" + leftOut + '\n' + unmarked));
    EXPECT_THAT(Read_List_Station(), ElementsAre("A"));
    EXPECT_EQ(Read_Record_Station("A")->Station_Number, 3);
}

TEST_F(Import, AsksOnceForEachStoredNameAndCountsRecordsNotWrites) {
    store(markedStation("Good", 0));
    store(markedStation("Kept", 0));
    // The seven records hold three names, of which only the two stored ones need an answer. An
    // answer holds for all later records of that name, with or without a leading space.
    user.willAnswer(Answer::Yes);
    user.willAnswer(Answer::No);
    inWindow(Stations,
             backToBack(markedStation("Good", 1), markedStation("Kept", 1), markedStation("Good", 2),
                        markedStation(" Kept", 2), markedStation(" Good", 3), markedStation("New", 1),
                        markedStation("New", 2)),
             importAll);

    // Good is taken from three records and New from two, but the report says 2, since the database
    // then holds two stations from the file. The last record of each name wins: 3 for Good, 2 for
    // New, while Kept keeps its 0.
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("Good\n\nWollen"), HasText("Kept\n\nWollen"), imported(2)));
    for (const auto& [name, number] : {std::pair<QString, int>{"Good", 3}, {"Kept", 0}, {"New", 2}})
        EXPECT_EQ(Read_Record_Station(name).value().Station_Number, number) << name.toStdString();
}

TEST_F(Import, ReportsAFileThatIsNoExchangeFile) {
    std::mt19937 random(4);
    const QByteArray sensor = backToBack(sensorNamed("A"));
    const QByteArray station = backToBack(markedStation("A"));
    // One byte short and, in the next line, one byte too many: neither size is a whole number of
    // records.
    folder.write("short", sensor.chopped(1));
    folder.write("long", station + 'x');
    // The size fits 20 sensors exactly, so only the content can show that this is no sensor file.
    folder.write("random", randomBytes(random, 20 * 512));
    folder.write("station", station);
    folder.write("huge", station);
    // The size is a whole number of stations, so the file cannot be refused for an incomplete
    // record.
    ASSERT_TRUE(QFile::resize(folder.path("huge"), 100'001LL * station.size())); // sparse

    const std::pair<Exchange_Mode, QString> cases[] = {{Sensors, "short"},   {Stations, "long"}, {Sensors, "random"},
                                                       {Sensors, "station"}, {Stations, "huge"}, {Sensors, "missing"}};
    // Whatever is wrong with the file, the window opens with one empty row and no import on offer,
    // and the single message names the file.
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
        // The file loses its last byte after it was listed. The import has to notice this on its
        // own reading and store nothing, not even the first sensor, which is still complete.
        folder.write("in", file.chopped(1));
        importAll(ui);
    });
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText(unreadable)));

    // Asked once whether to go on; the rest is named in the report, and the database's reports go to its log.
    const auto goOn = HasText("'A' konnte nicht gespeichert werden.\n\nWollen Sie den Import fortsetzen?");
    user.willAnswer(Answer::Yes);
    inWindow(Sensors, file, [](WindowDriver& ui) {
        // Made inside the script, so that only the import meets refused writes and the listing
        // before it is not affected.
        const RefusedWrites refused(DataFile::Sensor);
        importAll(ui);
    });
    // After the Yes the import goes on to B, whose failure brings no second question. The two
    // "Insert" entries in the log show that both writes were tried.
    EXPECT_THAT(user.takeMessages(),
                ElementsAre(report, goOn, notSaved + "\n\n" + stored(0) + "\nNicht gespeichert (2): A, B"));
    EXPECT_EQ(folder.read("TRM_DBG.LOG").count("Insert"), 2);

    // No write follows the failed look-up, and a stop leaves the rest untried.
    TRM_Close_Files();
    // With the database closed even the look-up of A fails. After the No, B is not tried but still
    // counts among the records not saved.
    user.willAnswer(Answer::No);
    inWindow(Sensors, file, importAll);
    EXPECT_THAT(
        user.takeMessages(),
        ElementsAre(report, goOn, "Der Import wurde abgebrochen.\n\n" + stored(0) + "\nNicht gespeichert (2): A, B"));
}

TEST_F(Import, OnAFullDiskCountsOnlyWhatTheFileHoldsAndAsksOnce) {
    constexpr int count = 400; // some 15 MB, several writes of the disk
    QByteArray file;
    QStringList names;
    for (int number = 1; number <= count; ++number) {
        // The padding with zeros makes the order by name equal to the order in the file, which the
        // comparison of the lists below relies on.
        names << QString("S%1").arg(number, 3, 10, QChar('0'));
        file += bytesOf(markedStation(names.last(), number)).toByteArray();
    }
    folder.write("in", file);
    // The entries are loaded first and passed on directly, without a window.
    const ImportEntries chosen = Load_Lst_Import_File(nullptr, Stations, folder.path("in")).value();
    user.willAnswer(Answer::Yes);
    {
        // Leaves the database file 6 MB to grow, less than half of what the stations need, so the
        // disk fills up part of the way through. The limit ends with the block, before the results
        // are read back.
        const FileSizeLimit room(QFileInfo(programFile("K_LOGGER.TDF")).size() + 6'000'000);
        Do_Import(nullptr, Stations, folder.path("in"), chosen);
    }
    const QStringList messages = user.takeMessages();
    // The database's report, one question and the final report. Later failures must add neither a
    // message nor a question.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_THAT(messages[0], HasText("DATABASE: "));
    EXPECT_THAT(messages[1], HasText("Wollen Sie den Import fortsetzen?"));
    // Every station counted is in the file as it was imported, in the order of the file, and the rest are named.
    const QStringList listed = Read_List_Station();
    // Some stations must have been stored and some refused, or the checks below would prove
    // little.
    ASSERT_GT(listed.size(), 10);
    ASSERT_LT(listed.size(), count);
    // What was stored has to be an unbroken run from the start of the file: no gap, and no later
    // station after the first lost one.
    EXPECT_EQ(listed, names.first(listed.size()));
    for (int number = 1; number <= listed.size(); ++number)
        EXPECT_TRUE(
            recordsEqual(Read_Record_Station(listed[number - 1]).value(), markedStation(listed[number - 1], number)));
    // The list of stored names is also the index of the first one not saved: with 150 stored,
    // names[150] is S151, and 400 - 150 = 250 are missing.
    EXPECT_THAT(messages[2],
                HasText(notSaved + "\n\n" + stored(static_cast<int>(listed.size())) + "\nNicht gespeichert (" +
                        QString::number(count - listed.size()) + "): " + names[listed.size()] + ", "));
}

TEST_F(Import, ShowsHowFarItIsAndStopsBetweenRecordsWhenTheUserLeaves) {
    constexpr int count = 20000; // many times what one write of the disk takes
    QByteArray file;
    for (int number = 1; number <= count; ++number)
        file += bytesOf(sensorNamed(QString("S%1").arg(number, 5, 10, QChar('0')))).toByteArray();
    QStringList shown;
    inWindow(Sensors, file, [&](WindowDriver& ui) {
        // The window's events are handled during the import; the user leaves it once it has shown its third step.
        QTimer watch;
        // With an interval of 0 the timer fires each time the window's events are handled. Empty
        // and repeated texts are skipped, so shown holds different steps only.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (ui.text("LBLPROGRESS").isEmpty() || (!shown.isEmpty() && shown.last() == ui.text("LBLPROGRESS")))
                return;
            shown << ui.text("LBLPROGRESS");
            if (shown.size() == 3) {
                watch.stop();
                // This click comes in the middle of the import and must stop it. The window is
                // still needed afterwards, for the progress text below and the usual BTNEXIT of
                // withFile.
                ui.click("BTNEXIT");
            }
        });
        watch.start(0);
        importAll(ui);
        // The progress text is cleared after a stopped import too.
        EXPECT_EQ(ui.text("LBLPROGRESS"), "");
    });
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], "1 / " + QString::number(count));
    // Every record before the one at which the user left is stored, and none after it.
    const int left = shown[2].section(u' ', 0, 0).toInt();
    // The step shown is the number of the record whose turn it is, not of the last one stored. If
    // the user leaves at 301, records 1 to 300 are stored, S00300 is the last name, and the report
    // counts 20000 - 301 + 1 = 19700 not saved, beginning with S00301.
    ASSERT_GT(left, 1);
    ASSERT_LT(left, count);
    const QStringList names = Read_List_Sensor();
    ASSERT_EQ(names.size(), left - 1);
    EXPECT_EQ(names.last(), QString("S%1").arg(left - 1, 5, 10, QChar('0')));
    const QStringList messages = user.takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_THAT(messages[0],
                HasText("Der Import wurde abgebrochen.\n\n" + stored(left - 1) + "\nNicht gespeichert (" +
                        QString::number(count - left + 1) + "): S" + QString("%1").arg(left, 5, 10, QChar('0'))));
}

TEST_F(Import, AnEmptyFileIsNoFailureAndNoFileClosesTheWindow) {
    // An empty file has no incomplete record, so it is accepted without a message, but there is
    // nothing to import.
    inWindow(Sensors, "", [](WindowDriver& ui) {
        ui.click("BTNALL");
        EXPECT_FALSE(ui.isEnabled("BTNIMPORT"));
    });
    EXPECT_THAT(user.takeMessages(), IsEmpty());

    // No script is registered here, since no window is expected to stay open for one.
    user.willChooseFile(std::nullopt);
    KPIMPORT_SHOW(nullptr, Stations);
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_F(Import, ThousandsOfUnmarkedStationsAreOneMessageAtEachStep) {
    constexpr qint64 records = 5'000;
    const QByteArray last = backToBack(markedStation("Last"));
    folder.write("in", backToBack(markedStation("First")));
    QFile file(folder.path("in"));
    // Growing the file fills it with zeros, which makes records 2 to 4999 stations without the
    // mark. The last marked station is then written at the end as record 5000.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize((records - 1) * last.size()) && file.seek(file.size()));
    // The file stays open during the test, so the flush is needed for the program to see the last
    // record.
    ASSERT_TRUE(file.write(last) == last.size() && file.flush());

    // 5000 records less the two marked ones make 4998. Only the first ten positions are written
    // out, which keeps the message short.
    const QString unmarked = "Falsche Stationsdefinition (4998): 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, ...";
    withFile(Stations, "in", [&](WindowDriver& ui) {
        EXPECT_THAT(listed(ui), ElementsAre("1:First", "5000:Last"));
        EXPECT_THAT(user.takeMessages(), ElementsAre(listingLeavesOut(unmarked)));
        importAll(ui);
    });
    // The import repeats the same shortened list once in its report and does not ask or warn for
    // each record.
    EXPECT_THAT(user.takeMessages(), ElementsAre(imported(2) + "\n\n" + leftOut + '\n' + unmarked));
    EXPECT_THAT(Read_List_Station(), ElementsAre("First", "Last"));

    folder.useEnglish();
    // An empty script is enough, as the message comes from the listing alone.
    withFile(Stations, "in", [](WindowDriver&) {});
    EXPECT_THAT(user.takeMessages(),
                ElementsAre("Not every record of the file can be imported:\n" + folder.path("in") +
                            "\n\nLeft out (numbers in the file):\n"
                            "Wrong station definition (4998): 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, ..."));
}

TEST_F(Import, IsOfferedOnlyWhileARecordIsTickedAndSaysWhenNothingWasStored) {
    // No station has the mark, so none is listed, and ticking all must not make the import
    // available.
    inWindow(Stations, backToBack(stationNamed("A"), stationNamed("B")), [&](WindowDriver& ui) {
        EXPECT_THAT(listed(ui), ElementsAre(":"));
        EXPECT_THAT(user.takeMessages(), ElementsAre(listingLeavesOut("Falsche Stationsdefinition (2): 1, 2")));
        ui.click("BTNALL");
        EXPECT_FALSE(ui.isEnabled("BTNIMPORT"));
    });

    store(sensorWith("A", &Sensor_Record::Sensor_Factory, 1));
    inWindow(Sensors, backToBack(sensorNamed("A"), sensorNamed("A")), [](WindowDriver& ui) {
        EXPECT_FALSE(ui.isEnabled("BTNIMPORT"));
        // The first click on a cell sets the tick and the second takes it off. The button has to
        // follow each change, as it does for BTNALL and BTNNONE.
        ui.clickCell("GRID", 1, 0);
        EXPECT_TRUE(ui.isEnabled("BTNIMPORT"));
        ui.clickCell("GRID", 1, 0);
        EXPECT_FALSE(ui.isEnabled("BTNIMPORT"));
        ui.click("BTNALL");
        EXPECT_TRUE(ui.isEnabled("BTNIMPORT"));
        ui.click("BTNNONE");
        EXPECT_FALSE(ui.isEnabled("BTNIMPORT"));
        // Both records are ticked but meet the stored factory sensor A. Each is refused with its
        // own message, and the report then says that nothing was imported instead of claiming
        // success.
        importAll(ui);
    });
    const auto refusal = HasText("Werkseinstellung!");
    EXPECT_THAT(user.takeMessages(), ElementsAre(refusal, refusal, nothing));
}

TEST_F(Import, LeavesOutNamesWithControlCharactersOrNoneAndTakesTheRest) {
    // A zero byte inside the name, which would cut it; those after the name only fill it.
    Sensor_Record zeroInside = sensorNamed("");
    Sensor_Record zeroAfter = sensorNamed("");
    // The length of 6 is given because the text would otherwise end at its zero byte. The spaces
    // fill the rest of the name, so the only zero byte is the one inside.
    zeroInside.Sensor_Name.assign(QByteArray("Nul\0in", 6), ' ');
    zeroAfter.Sensor_Name.assign("Good 6");
    const QByteArray file =
        backToBack(sensorNamed("Good 1"), sensorNamed("Ctl\x01x"), sensorNamed("Good 2"), sensorNamed("Tab\tName"),
                   sensorNamed("New\nLine"), sensorNamed("Good 3"), sensorNamed("Del\x7F"), sensorNamed("Good 4"),
                   sensorNamed("  "), sensorNamed("Good 5"), zeroInside, zeroAfter);
    // The records are grouped by reason, each group with its count and positions: record 9 has
    // only spaces for a name, and 2, 4, 5, 7 and 11 hold the bytes 0x01, tab, line feed, 0x7F and
    // zero.
    const QString lines = "Ohne Namen (1): 9\nSteuerzeichen im Namen (5): 2, 4, 5, 7, 11";
    inWindow(Sensors, file, [&](WindowDriver& ui) {
        // The records that can be imported keep their positions in the file, so the numbers have
        // gaps where others were left out.
        EXPECT_THAT(listed(ui), ElementsAre("1:Good 1", "3:Good 2", "6:Good 3", "8:Good 4", "10:Good 5", "12:Good 6"));
        EXPECT_THAT(user.takeMessages(), ElementsAre(listingLeavesOut(lines)));
        importAll(ui);
    });
    EXPECT_THAT(user.takeMessages(), ElementsAre(imported(6) + "\n\n" + leftOut + '\n' + lines));
    EXPECT_THAT(Read_List_Sensor(), ElementsAre("Good 1", "Good 2", "Good 3", "Good 4", "Good 5", "Good 6"));
}

TEST_F(Import, NamesTheTickedRecordsThatTheFileNoLongerHolds) {
    const QByteArray file = backToBack(sensorNamed("A"), sensorNamed("B"), sensorNamed("C"));
    // In the first case one ticked sensor is still there, so the report gives a count. In the
    // second none is, and the report begins with the text for an import that stored nothing.
    const std::pair<QByteArray, QString> cases[] = {
        {backToBack(sensorNamed("A")), "Nicht alle ausgewählten Datensätze wurden importiert.\n\n" + stored(1) +
                                           "\nNicht mehr in der Datei (2): B, C"},
        {"", nothing + "\n\nNicht mehr in der Datei (3): A, B, C"},
    };
    for (const auto& [changed, report] : cases) {
        inWindow(Sensors, file, [&](WindowDriver& ui) {
            ui.click("BTNALL");
            // Changed after the ticks are set, so the window still offers three records when the
            // import reads the file again.
            folder.write("in", changed);
            ui.click("BTNIMPORT");
        });
        EXPECT_THAT(user.takeMessages(), ElementsAre(report));
    }
    // A comes from the first case. The import from the emptied file must not remove it.
    EXPECT_THAT(Read_List_Sensor(), ElementsAre("A"));
}

TEST_F(Import, IsTidyInBothLanguages) {
    for (const bool english : {false, true}) {
        if (english)
            folder.useEnglish();
        // A hundred records make a long list, and the empty file below gives the window with a
        // single empty row, so both extremes are inspected.
        inWindow(Sensors, backToBack(sensorNamed("Pt100")).repeated(100), [](WindowDriver& ui) { ui.inspect(); });
        inWindow(Stations, "", [](WindowDriver& ui) { ui.inspect("-stations"); });
    }
}

} // namespace
} // namespace keldra::test
