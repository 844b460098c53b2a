/*
 * Puts rows, tables, logs and journals into the record files that the program itself would not
 * write, then checks what the record functions report, refuse and leave untouched. Damage to rows
 * goes through a SecondConnection while the program has the files open; whole files are replaced
 * only between TRM_Close_Files and TRM_Open_Files. Taking the messages empties the list, so each
 * check covers the boxes since the one before, and one box too many fails it as well as one too
 * few.
 */
#include "model/engine_test.h"

#include "model/record_import.h"
#include "model/sensor_library.h"
#include "platform/store/local_files.h"

#include <QDir>
#include <QtEndian>

#include <random>

#include <sys/stat.h>

namespace keldra::test {
namespace {

using enum StoreResult;
using testing::ElementsAre;
using testing::IsEmpty;

QString damaged(const QString& operation, const QString& keys, const QString& file = "K_LOGGER.TDF") {
    return report("File corrupt", operation, file) + "  |  Key: " + keys;
}

/// The box of damaged rows: the report, and below it how to get rid of them, where a look-up of the name or a list
/// met them.
auto damagedBox(const QString& operation, const QString& keys, const QString& file = "K_LOGGER.TDF") {
    const bool byName = operation == "GetEqual";
    return testing::AllOf(HasText(damaged(operation, keys, file) + "\n\n"),
                          HasText(byName ? "Erasing the name removes it." : "put back a copy of the file"));
}

// A refused opening shows two boxes: the report on the file that was refused, and then this one.
const QString openFailed = report("Unable to open file - TRM_Open_Files failed", "Open");

/// The key of a name, as SQL.
QString keyOf(const QString& name) {
    // A key is the name filled with blanks to 32 bytes. The cast is needed because SQLite holds a
    // text and a blob of the same bytes to be different, so a text would find no row.
    return QString("CAST(printf('%-32s', '%1') AS BLOB)").arg(name);
}

/// Rows that the program never writes, but another program or damage can leave.
class DamagedRecords : public DatabaseTest {
protected:
    QString stored(const QString& name) {
        return SecondConnection(DataFile::Station).run("SELECT hex(data) FROM %1 WHERE key = " + keyOf(name));
    }
};

TEST_F(DamagedRecords, ARowThatHoldsNoRecordIsReportedAndNeverSavedOver) {
    struct Case {
        const char* name;
        const char* data;
    };
    // The first two rows are too short for a record. The other two have the full length, but the
    // name in their first 32 bytes is not that of their key: S07's record calls itself Other, and
    // S08's calls itself S.
    for (const Case& row :
         {Case{"Empty", "x''"}, Case{"One", "x'20'"}, Case{"S07", "CAST('Other' AS BLOB) || substr(data, 6)"},
          Case{"S08", "CAST(printf('%-32s', 'S') AS BLOB) || substr(data, 33)"}}) {
        store(stationNamed(row.name));
        // The three-argument arg() fills in all places in one pass and puts %1 back for itself,
        // which run() then replaces by the table.
        SecondConnection(DataFile::Station)
            .run(QString("UPDATE %1 SET data = %2 WHERE key = %3").arg("%1", row.data, keyOf(row.name)));
        const QString before = stored(row.name);

        EXPECT_TRUE(Read_Record_Station(row.name).failed) << row.name;
        Station_Record edited = stationNamed(row.name);
        edited.Station_Number = 7;
        EXPECT_EQ(Write_Record_Station(edited), Failed) << row.name;
        // A row that cannot be read counts as protected, so that nobody is led to write over it.
        EXPECT_EQ(Writeable_Check_Station(row.name), Protection::Protected) << row.name;
        // An editor that read the station before the row was damaged.
        EXPECT_EQ(saveStationOver(nullptr, edited, {row.name, stationNamed(row.name)}).outcome, Saved::Failed)
            << row.name;

        // One box for each of the four calls above: the read, the write, the check and the
        // editor's save.
        EXPECT_THAT(user.takeMessages(),
                    ElementsAre(damagedBox("GetEqual", row.name), damagedBox("GetEqual", row.name),
                                damagedBox("GetEqual", row.name), damagedBox("GetEqual", row.name)))
            << row.name;
        EXPECT_EQ(stored(row.name), before) << row.name;
    }
    // Four rows for four names: no refused save has added a second row beside the damaged one.
    EXPECT_EQ(SecondConnection(DataFile::Station).run("SELECT count(*) FROM %1"), "4");
    EXPECT_EQ(folder.read("TRM_DBG.LOG").count("Key: S07\r\n"), 4);
}

// The import finds the row while it writes its records together: the report comes once, with no batch open.
TEST_F(DamagedRecords, AnImportReportsARowThatHoldsNoRecordOnceAndStoresTheRest) {
    store(stationNamed("B"));
    // The record was stored whole and loses its data afterwards, so the key is in order and the
    // import meets the damage when it looks up the name.
    SecondConnection(DataFile::Station).run("UPDATE %1 SET data = x'' WHERE key = " + keyOf("B"));
    const ImportEntries chosen =
        writeStationImport(folder.path("in.KEL"), {stationNamed("A"), stationNamed("B"), stationNamed("C")});
    user.willAnswer(Answer::Yes);
    Do_Import(nullptr, Exchange_Mode::Stations, folder.path("in.KEL"), chosen);

    EXPECT_THAT(user.takeMessages(),
                ElementsAre(damagedBox("GetEqual", "B"), HasText("'B' konnte nicht gespeichert werden."),
                            "Der Datensatz konnte nicht gespeichert werden.\n\nGespeicherte Datensätze: 2\n"
                            "Nicht gespeichert (1): B"));
    // A comes before the damaged row and C after it, so the failure in the middle neither undoes
    // the one nor prevents the other.
    EXPECT_TRUE(Read_Record_Station("A").has_value() && Read_Record_Station("C").has_value());
}

TEST_F(DamagedRecords, AListShowsEveryNameThatLeadsToARowAndReportsTheOtherRowsOnce) {
    for (const char* name : {"Mast", "Zug"})
        store(stationNamed(name));
    SecondConnection other(DataFile::Station);
    // A key stored as text still leads to its name, although it is no blob. The list goes by the
    // keys, so the useless data of this row does not matter here.
    other.run("INSERT INTO %1 VALUES (printf('%-32s', 'Text'), x'00')");
    other.run("INSERT INTO %1 VALUES (CAST(printf('%-31s', 'Short') AS BLOB), CAST(printf('%-32s', 'Short') AS BLOB))");
    // 40 digits are longer than the 32 bytes of a name, and what lies beyond is not blank, so no
    // name leads to this row.
    other.run("INSERT INTO %1 VALUES (CAST(printf('%040d', 7) AS BLOB), x'00')");
    // SQLite allows NULL in a primary key that is not an INTEGER one, so such a row can really
    // occur.
    other.run("INSERT INTO %1 VALUES (NULL, x'00')");
    other.run("INSERT INTO %1 VALUES (17, x'00')");

    const NameList names = Read_List_Station();
    // The order is SQLite's order of types: NULL and numbers come first, then texts, then blobs by
    // their bytes. So Text stands before Mast.
    EXPECT_THAT(names, ElementsAre("Text", "Mast", "Short", "Zug"));
    EXPECT_FALSE(names.failed);
    EXPECT_THAT(user.takeMessages(),
                ElementsAre(damagedBox("GetEqualOrGreater", "NULL, 17, 0000000000000000000000000000000000000007")));
}

// Other tools write keys that no name of the program leads to: blanks in front, a zero byte, filler of 0xFF or zeros.
TEST_F(DamagedRecords, EachListedNameReachesItsOwnRowAndAKeyThatNoNameReachesIsReportedInstead) {
    // The length is given for the second key because the zero byte would otherwise end the string
    // at Rain.
    const QByteArrayList unreachable{QByteArray("   Temp").leftJustified(32),
                                     QByteArray("Rain\0Gauge", 10).leftJustified(32), "Wind" + QByteArray(28, '\xFF'),
                                     "Zero" + QByteArray(28, '\0')};
    // Names that look odd but must work: a blank inside, all 32 bytes in use without filler, and a
    // Latin-1 letter, 0xC4 for Ä.
    const QByteArrayList reachable{QByteArray("Mast").leftJustified(32), QByteArray("in side").leftJustified(32),
                                   QByteArray(32, 'x'), QByteArray("\xC4rger").leftJustified(32)};
    // The key also takes the place of the name in the record's first 32 bytes. Key and data agree
    // in each row, so the only thing that can be wrong is that no name leads to the key.
    for (const QByteArray& key : unreachable + reachable)
        storeRaw(DataFile::Sensor, key + bytesOf(sensorNamed("")).sliced(32).toByteArray());
    SecondConnection other(DataFile::Sensor);
    // All keys as hex in the order of the table. Comparing this text before and after a save shows
    // whether the save hit its own row or added another.
    const auto keys = [&] {
        return other.run("SELECT group_concat(hex(key), ' ') FROM (SELECT key FROM %1 ORDER BY key)");
    };
    QStringList shown;
    for (const QByteArray& key : unreachable)
        shown << keyShown(key);
    const auto report = damagedBox("GetEqualOrGreater", keysShown(shown), "K_SENSOR.TDF");

    EXPECT_THAT(Read_List_Sensor(), ElementsAre("Mast", "in side", QString(32, 'x'), "Ärger"));
    EXPECT_THAT(user.takeMessages(), ElementsAre(report));
    // Loading the library meets the same rows as the list, so it leaves them out and gives the
    // same single report.
    EXPECT_EQ(Load_All_Sensors(), Done);
    ASSERT_EQ(Sensor_Library.size(), 4U);
    EXPECT_EQ(Sensor_Library[3].Sensor_Name.text(), "Ärger");
    EXPECT_THAT(user.takeMessages(), ElementsAre(report));

    for (const QString& name : Read_List_Sensor()) {
        SCOPED_TRACE(name.toStdString());
        Sensor_Record sensor = Read_Record_Sensor(name).value();
        EXPECT_TRUE(reachable.contains(sensor.Sensor_Name.view().toByteArray()));
        sensor.Sensor_Decimals = 3;
        // Saving a record that was read under a listed name must change that row. Were the key
        // built differently for the write, a second row would appear and the keys would differ.
        const QString before = keys();
        EXPECT_EQ(Write_Record_Sensor(sensor), Done);
        EXPECT_EQ(keys(), before);
        EXPECT_EQ(Read_Record_Sensor(name).value().Sensor_Decimals, 3);
        EXPECT_EQ(Erase_Record_Sensor(name), Done);
        // The keys in before are separated by blanks, so n keys hold n - 1 of them, which is the
        // number of rows that must be left after one was erased.
        EXPECT_EQ(other.run("SELECT count(*) FROM %1"), QString::number(before.count(' ')));
    }
    EXPECT_THAT(user.takeMessages(), ElementsAre(report));
    QStringList left;
    for (const QByteArray& key : unreachable)
        left << QString::fromLatin1(key.toHex().toUpper());
    // Upper-case hex sorts as the bytes themselves do, so the sorted list can be compared with the
    // keys in table order.
    left.sort();
    EXPECT_EQ(keys(), left.join(' '));
}

TEST_F(DamagedRecords, ReadingInBlocksGoesOnFromTheKey) {
    SecondConnection other(DataFile::Sensor);
    // Writes 400 sensors, 000 to 399, each with its name in 32 bytes and 480 zero bytes behind it,
    // in one statement instead of 400 saves.
    other.run("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
              "INSERT INTO %1 SELECT CAST(printf('%-32s', printf('%03d', i)) AS BLOB), "
              "CAST(printf('%-32s', printf('%03d', i)) AS BLOB) || zeroblob(480) FROM n");
    // The row with the key 199 now holds a record called zzz. Going on from the name in the data
    // would jump behind 399 and lose the 200 sensors that follow; going on from the key loses
    // none.
    other.run("UPDATE %1 SET data = CAST(printf('%-32s', 'zzz') AS BLOB) || substr(data, 33) WHERE key = " +
              keyOf("199"));

    EXPECT_EQ(Load_All_Sensors(), Done);
    ASSERT_EQ(Sensor_Library.size(), 399u);
    // 000 to 198 fill the places 0 to 198. The damaged 199 is left out, so place 199 holds 200.
    EXPECT_EQ(Sensor_Library[199].Sensor_Name.text(), "200");
    EXPECT_EQ(Sensor_Library.back().Sensor_Name.text(), "399");
    EXPECT_THAT(user.takeMessages(), ElementsAre(damagedBox("GetEqualOrGreater", "199", "K_SENSOR.TDF")));
}

TEST_F(DamagedRecords, AListThatMeetsADamagedKeyIndexSaysThatAReorganisationMendsIt) {
    // The bytes of the file are changed below, so the program must have let go of it first. The
    // inner block ends the second connection for the same reason.
    TRM_Close_Files();
    QString leaf;
    {
        SecondConnection other(DataFile::Sensor);
        // 1500 rows make the index large enough to have several leaf pages, so that one can be
        // spoiled while its neighbours stay good.
        other.run("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1499) "
                  "INSERT INTO %1 SELECT CAST(printf('%-32s', printf('%04d', i)) AS BLOB), "
                  "CAST(printf('%-32s', printf('%04d', i)) AS BLOB) || zeroblob(480) FROM n");
        // The index of a primary key gets its name from SQLite, and dbstat tells which pages it
        // uses. This takes its fourth leaf page.
        leaf = other.run("SELECT pageno FROM dbstat WHERE name = 'sqlite_autoindex_records_1' AND pagetype = 'leaf' "
                         "ORDER BY pageno LIMIT 1 OFFSET 3");
    }
    ASSERT_FALSE(leaf.isEmpty());
    constexpr qsizetype pageSize = 4'096;
    QByteArray file = folder.read("K_SENSOR.TDF");
    // SQLite counts pages from 1, so page n starts at (n - 1) * 4096. The size of the file stays
    // the same, and the rows in the table are untouched; only the way to them by key is broken.
    file.replace((leaf.toLongLong() - 1) * pageSize, pageSize, QByteArray(pageSize, 0));
    folder.write("K_SENSOR.TDF", file);
    // The opening does not notice the spoiled page; it comes to light when a list runs through the
    // index.
    ASSERT_EQ(TRM_Open_Files(), Done);

    const auto mend =
        testing::AllOf(HasText("DATABASE: File corrupt | Operation: Get"), HasText("  |  File: K_SENSOR.TDF\n\n"),
                       HasText("A reorganisation rebuilds the index"));
    EXPECT_TRUE(Read_List_Sensor().failed);
    EXPECT_THAT(user.takeMessages(), ElementsAre(mend));
    EXPECT_EQ(Load_All_Sensors(), Failed);
    EXPECT_THAT(user.takeMessages(), ElementsAre(mend));

    TRM_Close_Files();
    // The rebuild works on the closed file. As the table still holds all rows, the list below
    // finds the 1500 names again.
    ASSERT_EQ(trm_Rebuild(folder.path("K_SENSOR.TDF"), [](int) {}).status, RecordStatus::Ok);
    ASSERT_EQ(TRM_Open_Files(), Done);
    EXPECT_EQ(Read_List_Sensor().size(), 1'500);
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

class RowsOfAName : public EngineTest {
protected:
    QString rows() { return SecondConnection(DataFile::Station).run("SELECT count(*) FROM %1"); }
};
INSTANTIATE_TEST_SUITE_P(, RowsOfAName, bothEngines, testing::PrintToStringParamName());

// A key shorter or longer than 32 bytes, or of another type, can read as the name S002 without
// being its key. Such a row blocks reading and saving under the name, and erasing the name removes
// it, with a record of the name beside it if there is one. The neighbours S00, S0020 and S002! are
// close enough to be hit by a comparison that is too loose.
TEST_P(RowsOfAName, AnotherKeyThatReadsAsTheNameRefusesSavesUnderItAndIsErasedWithIt) {
    // Neighbours in the order of the keys, which stay.
    for (const char* name : {"S00", "S0020", "S002!"})
        store(stationNamed(name));
    std::vector<std::pair<const char*, std::function<void()>>> shapes;
    // The lengths lie on both sides of 32, which is left out because it would be the name's real
    // key.
    for (const int length : {4, 31, 33, 40}) {
        shapes.emplace_back("a blob key", [length] {
            SecondConnection(DataFile::Station).insert(QByteArray("S002").leftJustified(length), "S002");
        });
    }
    // These two shapes need SQL and a key that is stored as text, so they are tried with the
    // SQLite engine only.
    if (GetParam() == Engine::SQLite) {
        for (const char* text : {"'S002'", "printf('%-32s', 'S002')"})
            shapes.emplace_back(text, [text] {
                SecondConnection(DataFile::Station).run(QString("INSERT INTO %1 VALUES (%2, x'00')").arg("%1", text));
            });
    }
    for (const auto& [shape, insert] : shapes) {
        insert();
        const std::string named = shape + std::string(" of ") + rows().toStdString() + " rows";

        EXPECT_TRUE(Read_Record_Station("S002").damaged) << named;
        Station_Record station = stationNamed("S002");
        EXPECT_EQ(Write_Record_Station(station), Failed) << named;
        EXPECT_EQ(saveStationOver(nullptr, station, {"S002", std::nullopt}).outcome, Saved::Failed) << named;
        // The name counts as taken although its row cannot be read; otherwise a new station could
        // be created beside it.
        EXPECT_EQ(Exist_Record_Station("S002"), Existence::Exists) << named;
        const auto box = damagedBox("GetEqual", "S002");
        // The read, the save, the editor's save and the look-up each report the row once.
        EXPECT_THAT(user.takeMessages(), ElementsAre(box, box, box, box)) << named;
        EXPECT_EQ(rows(), "4") << named;

        EXPECT_EQ(Erase_Record_Station("S002"), Done) << named;
        EXPECT_EQ(rows(), "3") << named;
        // After the erase the name is free again: storing and reading it work as if the row had
        // never been there.
        store(stationNamed("S002"));
        EXPECT_TRUE(Read_Record_Station("S002")) << named;
        // A record of the name and a row that reads as it go together.
        insert();
        EXPECT_EQ(Erase_Record_Station("S002"), Done) << named;
        EXPECT_EQ(rows(), "3") << named;
        EXPECT_THAT(user.takeMessages(), IsEmpty()) << named;
    }
    // The neighbours have survived all shapes. The order is that of the bytes: a blank is 0x20, !
    // is 0x21 and 0 is 0x30.
    EXPECT_THAT(Read_List_Station(), ElementsAre("S00", "S002!", "S0020"));
}

/// What an editor of one kind of record lists, reads and deletes, as it does.
template <Record R>
struct EditorOf {
    DataFile file;
    NameList (*list)();
    Fetched<R> (*read)(const QString&);
    // The last argument is what the editor read before: the record, or nullopt where the row under
    // the name could not be read.
    SavedOver<R> (*eraseOver)(Owner, const QString&, const StoredBase<R>&);
    R (*named)(const QString&);
};

/// Lists rows of keys that reach a name beside rows that none reaches, and deletes every listed name as the editor
/// does: a damaged row chosen under its name, a record as it was read.
template <Record R>
void eraseEveryListedName(const EditorOf<R>& editor, ScriptedUser& user) {
    for (const char* name : {"S00", "S0020"})
        storeRaw(editor.file, bytesOf(editor.named(name)));
    SecondConnection other(editor.file);
    // The first two rows reach a name, since only blanks are missing or added at the end. The
    // other two reach none: one has blanks in front, the other an x behind the 32 bytes.
    other.insert(QByteArray("S002").leftJustified(31), "S002");
    other.insert(QByteArray("Gust").leftJustified(40), QByteArray("Gust").leftJustified(32));
    other.insert(QByteArray("   Temp").leftJustified(31), "Temp");
    other.insert(QByteArray("S003").leftJustified(32) + 'x', "S003");
    const auto reported = testing::AllOf(HasText("GetEqualOrGreater"), HasText("Temp"), HasText("S003"));

    const NameList names = editor.list();
    EXPECT_THAT(names, ElementsAre("Gust", "S00", "S002", "S0020"));
    EXPECT_THAT(user.takeMessages(), ElementsAre(reported));
    for (const QString& name : names) {
        const Fetched<R> read = editor.read(name);
        // S002 and Gust cannot be read as records, so their base holds no record and there is
        // nothing to compare; S00 and S0020 are compared with what was read.
        const StoredBase<R> base = read ? StoredBase<R>{name, *read} : StoredBase<R>{name, std::nullopt};
        // Drops the box that reading a damaged row has shown, so that the check below sees only
        // what the delete and the list bring.
        user.takeMessages();
        EXPECT_EQ(editor.eraseOver(nullptr, name, base).outcome, Saved::Written) << name.toStdString();
        EXPECT_FALSE(editor.list().contains(name)) << name.toStdString();
        // The one box comes from the list above, which still meets the two rows that no name
        // reaches. The delete itself shows none.
        EXPECT_THAT(user.takeMessages(), ElementsAre(reported)) << name.toStdString();
    }
    EXPECT_EQ(other.run("SELECT count(*) FROM %1"), "2");
}

TEST_P(RowsOfAName, EveryListedNameLeadsToItsRowsAndTheEditorsDeleteRemovesThem) {
    // The three kinds of record run through the same steps; the functions passed here are what
    // differs between them.
    eraseEveryListedName<Station_Record>(
        {DataFile::Station, Read_List_Station, Read_Record_Station, eraseStationOver, stationNamed}, user);
    eraseEveryListedName<Sensor_Record>(
        {DataFile::Sensor, Read_List_Sensor, Read_Record_Sensor, eraseSensorOver, sensorNamed}, user);
    eraseEveryListedName<Aktor_Record>(
        {DataFile::Aktor, Read_List_Aktor, Read_Record_Aktor, eraseAktorOver, aktorNamed}, user);
}

TEST_P(RowsOfAName, ADeleteOverAChangeElsewhereLeavesTheRecordAndItsRowsUntilTheUserSaysSo) {
    const Station_Record mine = stationNamed("S002");
    store(mine);
    const StoredBase<Station_Record> base{"S002", Read_Record_Station("S002").value()};
    const QByteArray looked = storedBytes(DataFile::Station, "S002");
    Station_Record theirs = mine;
    theirs.Station_Number = 222;
    // The record changes behind the editor's back, and a row with a 31-byte key joins it. base and
    // looked still hold the state from before.
    SecondConnection(DataFile::Station).update(bytesOf(theirs));
    SecondConnection(DataFile::Station).insert(QByteArray("S002").leftJustified(31), "S002");

    // The lowest layer erases a row only while it still holds the bytes that were looked at. They
    // are out of date here, so it finds nothing to erase.
    EXPECT_EQ(TRM_RUN(RecordOp::Delete, DataFile::Station,
                      [&](RecordFile& file) { return file.eraseIf(looked.first(RecordKeyLength), looked); }),
              NotFound);
    user.willAnswer(Answer::Cancel);
    // A declined question leaves both rows, not just the record: the row beside it may go only
    // together with the record.
    EXPECT_EQ(eraseStationOver(nullptr, "S002", base).outcome, Saved::Declined);
    EXPECT_EQ(rows(), "2");
    EXPECT_EQ(Read_Record_Station("S002")->Station_Number, 222);

    user.willAnswer(Answer::Yes);
    EXPECT_EQ(eraseStationOver(nullptr, "S002", base).outcome, Saved::Written);
    EXPECT_EQ(rows(), "0");
    // One question for each of the two calls, the declined one and the confirmed one.
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("'S002'"), HasText("'S002'")));

    // Where the other PC erased the record and only such a row is left, nothing can be compared, and it goes.
    store(mine);
    const StoredBase<Station_Record> read{"S002", Read_Record_Station("S002").value()};
    SecondConnection(DataFile::Station).erase("S002");
    SecondConnection(DataFile::Station).insert(QByteArray("S002").leftJustified(33), "S002");
    EXPECT_EQ(eraseStationOver(nullptr, "S002", read).outcome, Saved::Written);
    EXPECT_EQ(rows(), "0");
    EXPECT_THAT(user.takeMessages(), ElementsAre(damagedBox("GetEqual", "S002")));
}

using ForeignFiles = DatabaseTest;

TEST_F(ForeignFiles, ATableThatCannotHoldTheRecordsIsNoRecordFileAndStaysAsItIs) {
    // The shape that fits the records. The cases with a trigger use it, so that the trigger alone
    // is the reason for the refusal.
    const QString recordTable = "key BLOB PRIMARY KEY, data BLOB NOT NULL";
    struct Case {
        QString table;
        QString trigger;
    };
    // The first shape has no unique key, the second stores keys as text, the third has another
    // rule for comparing them, and the fourth demands a column that a save does not fill. One
    // trigger names the table Records, because SQLite ignores case in table names and the check
    // has to do the same.
    for (const Case& shape :
         {Case{"key BLOB, data BLOB", {}}, Case{"key TEXT PRIMARY KEY, data BLOB", {}},
          Case{"key BLOB COLLATE NOCASE PRIMARY KEY, data BLOB", {}},
          Case{"key BLOB PRIMARY KEY, data BLOB NOT NULL, added TEXT NOT NULL", {}},
          // Triggers could put back what a save wrote, or delete what it or others stored.
          Case{recordTable, "back AFTER UPDATE ON records BEGIN UPDATE records SET data = old.data "
                            "WHERE key = old.key; END"},
          Case{recordTable, "alone AFTER INSERT ON Records BEGIN DELETE FROM records WHERE key <> new.key; END"},
          Case{recordTable, "quiet BEFORE INSERT ON records BEGIN SELECT RAISE(IGNORE); END"}}) {
        TRM_Close_Files();
        ASSERT_TRUE(QFile::remove(folder.path("K_SENSOR.TDF")));
        {
            SecondConnection other(DataFile::Sensor);
            other.run(QString("CREATE TABLE records (%1)").arg(shape.table));
            // OR IGNORE lets the statement pass where the shape itself refuses the row, as the
            // column without a value does.
            other.run("INSERT OR IGNORE INTO records (key, data) VALUES ('Pt100', 'Pt100')");
            if (!shape.trigger.isEmpty())
                other.run("CREATE TRIGGER " + shape.trigger);
        }
        const QByteArray before = folder.read("K_SENSOR.TDF");
        const std::string named = (shape.table + ' ' + shape.trigger).toStdString();

        EXPECT_EQ(TRM_Open_Files(), Failed) << named;
        EXPECT_THAT(user.takeMessages(), ElementsAre(report("Not a TSUNAMI file", " 0", "K_SENSOR.TDF"), openFailed))
            << named;
        // A rebuild must refuse the file too: copying the rows it understands would drop the other
        // column or the trigger.
        EXPECT_EQ(trm_Rebuild(folder.path("K_SENSOR.TDF"), [](int) {}).status, RecordStatus::NotARecordFile) << named;
        EXPECT_TRUE(bytesEqual(folder.read("K_SENSOR.TDF"), before)) << named;
    }
}

TEST_F(ForeignFiles, ATableOfAnotherShapeIsUsedAndOnlyASecondRecordOfAKeyIsADuplicate) {
    TRM_Close_Files();
    ASSERT_TRUE(QFile::remove(folder.path("K_SENSOR.TDF")));
    {
        SecondConnection other(DataFile::Sensor);
        // NOT NULL UNIQUE serves as well as a primary key, so the table is accepted. The CHECK
        // passes for NULL data but refuses a sensor record, which is 512 bytes long.
        other.run("CREATE TABLE records (key BLOB NOT NULL UNIQUE, data BLOB CHECK (length(data) < 100))");
        other.run("INSERT INTO records VALUES (" + keyOf("Pt100") + ", NULL)");
    }
    ASSERT_EQ(TRM_Open_Files(), Done);

    EXPECT_TRUE(Read_Record_Sensor("Pt100").failed);
    Sensor_Record sensor = sensorNamed("Horn");
    EXPECT_EQ(Write_Record_Sensor(sensor), Failed);

    // The refused insert breaks a rule of the table but meets no row with the same key, so it is
    // reported as a matter of the file and not as a duplicate.
    EXPECT_THAT(user.takeMessages(), ElementsAre(damagedBox("GetEqual", "Pt100", "K_SENSOR.TDF"),
                                                 report("Not a TSUNAMI file", "Insert", "K_SENSOR.TDF")));
}

TEST_F(ForeignFiles, SomethingElseAtTheNameOfAFileIsNoRecordFile) {
    const QString path = folder.path("K_AKTOR.TDF");
    // A directory, a pipe and a link to a device. Opening a pipe can wait for its other end
    // without limit, so the kind of file has to be found out before it is opened as a record file.
    const std::vector<std::function<bool()>> others{
        [&] { return QDir().mkdir(path); },
        [&] { return ::mkfifo(qPrintable(path), 0600) == 0; },
        [&] { return QFile::link("/dev/null", path); },
    };
    TRM_Close_Files();
    ASSERT_TRUE(QFile::remove(path));
    for (std::size_t shape = 0; shape < others.size(); ++shape) {
        ASSERT_TRUE(others[shape]()) << shape;

        EXPECT_EQ(TRM_Open_Files(), Failed) << shape;
        EXPECT_THAT(user.takeMessages(), ElementsAre(report("Not a TSUNAMI file", " 0", "K_AKTOR.TDF"), openFailed))
            << shape;
        // rmdir() removes the directory and fails for the other two, which remove() then takes
        // away; for the link it removes the link and not the device.
        ASSERT_TRUE(QDir().rmdir(path) || QFile::remove(path));
    }
}

/// A file of 50 stations, closed.
class CutFiles : public DatabaseTest {
protected:
    CutFiles() {
        for (int number = 0; number < 50; ++number)
            store(stationNamed(name(number)));
        TRM_Close_Files();
        // Read after the closing, when the records are all in the file itself. The tests cut and
        // change copies of these bytes and write them back.
        whole = folder.read("K_LOGGER.TDF");
    }

    static QString name(int number) { return "S" + formatDigits(number, 2); }

    /// Refused at the opening and by a rebuild, and left as it was.
    void expectRefused(const QByteArray& file, const QString& why, const std::string& named) {
        EXPECT_EQ(TRM_Open_Files(), Failed) << named;
        // Two boxes as with other refused files, but the reason is damage and not a foreign shape.
        EXPECT_THAT(user.takeMessages(), ElementsAre(report("File corrupt", " 0"), openFailed)) << named;
        const Rebuilt rebuilt = trm_Rebuild(folder.path("K_LOGGER.TDF"), [](int) {});
        EXPECT_EQ(rebuilt.status, RecordStatus::FileCorrupt) << named;
        EXPECT_THAT(rebuilt.why.toStdString(), testing::HasSubstr(why.toStdString())) << named;
        // The file must keep its bytes, since what is left of it may be the only copy of the
        // records.
        EXPECT_TRUE(bytesEqual(folder.read("K_LOGGER.TDF"), file)) << named;
        // A rebuild that gave up must not leave a new file beside the old one.
        EXPECT_FALSE(QFile::exists(folder.path("K_LOGGER.NEW"))) << named;
    }

    void expectEveryStation(const std::string& named) {
        ASSERT_EQ(TRM_Open_Files(), Done) << named;
        EXPECT_EQ(Read_List_Station().size(), 50) << named;
        for (int number = 0; number < 50; ++number)
            EXPECT_TRUE(recordsEqual(Read_Record_Station(name(number)).value(), stationNamed(name(number)))) << named;
        EXPECT_THAT(user.takeMessages(), IsEmpty()) << named;
        // Closed again, so that the caller can replace the file for its next case.
        TRM_Close_Files();
    }

    QByteArray whole;
};

TEST_F(CutFiles, AFileCutInsideItsPagesIsCorruptAndNeverCopied) {
    // The first four cuts leave part of a page behind, which the size alone shows. A cut of 4096
    // bytes leaves whole pages, so only the page count in the header gives it away.
    for (const int cut : {1, 100, 2'000, 4'095, 4'096}) {
        folder.write("K_LOGGER.TDF", whole.chopped(cut));
        // A page that is missing altogether the engine sees itself.
        const QString why = cut % 4'096 == 0 ? "opening it" : "no whole number of its pages of 4096 bytes";
        expectRefused(whole.chopped(cut), why, std::to_string(cut));
        EXPECT_THAT(QDir(folder.path("")).entryList({"K_LOGGER.*"}), ElementsAre("K_LOGGER.TDF")) << cut;
    }
    // The whole file opens after all the refusals, so it was the cut that was refused and nothing
    // left over from an earlier pass.
    folder.write("K_LOGGER.TDF", whole);
    expectEveryStation("whole");
}

TEST_F(CutFiles, ASizeThatIsNoWholeNumberOfPagesIsShortWhateverTheHeaderSays) {
    // Places in the header of an SQLite file. SQLite believes the page count in the header only if
    // the change counter equals the number at 92; otherwise it goes by the size of the file.
    enum { ChangeCounterAt = 24, ValidForAt = 92 };
    QByteArray older = whole; // as older or foreign writers leave it, the page count is not valid for this change
    // Both numbers have four bytes with the lowest one last, hence the + 3. Adding 1 there makes
    // them differ, so the engine no longer notices a cut by the page count, and the size has to be
    // checked by itself.
    older[ChangeCounterAt + 3] = char(older[ValidForAt + 3] + 1);
    for (const QByteArray& header : {whole, older}) {
        for (const int cut : {1, 100, 2'048, 4'095}) {
            const std::string named =
                (header == whole ? "valid count, cut " : "count of another change, cut ") + std::to_string(cut);
            folder.write("K_LOGGER.TDF", header.chopped(cut));
            expectRefused(header.chopped(cut), "are no whole number of its pages of 4096 bytes", named);
        }
    }
    folder.write("K_LOGGER.TDF", older);
    // Numbers that differ are no damage: the whole file must still open and give every station.
    expectEveryStation("the count of another change, whole");
}

TEST_F(CutFiles, ALogThatTheEngineWouldNotUseIsAsIfThereWereNone) {
    // An SQLite log has a header of 32 bytes, and then frames of a 24-byte header and one page
    // each.
    enum { LogHeader = 32, Frame = 24 + 4'096 };
    QByteArray logged;
    QByteArray log;
    {
        SecondConnection other(DataFile::Station);
        EXPECT_EQ(other.run("PRAGMA journal_mode = WAL"), "wal");
        // Without automatic checkpoints the new pages stay in the log, so that file and log can be
        // read in a state where both are needed.
        other.run("PRAGMA wal_autocheckpoint = 0");
        other.run("CREATE TEMP TABLE stations AS SELECT * FROM %1");
        other.run("DELETE FROM %1"); // the engine writes no page whose content stays the same
        other.run("INSERT INTO %1 SELECT * FROM stations");
        // Both are read while the connection is open, since closing it moves the log into the
        // file. logged is the file without the log's pages, written below is the file with them.
        logged = folder.read("K_LOGGER.TDF");
        log = folder.read("K_LOGGER.TDF-wal");
    } // the last connection writes the log into the file, and deletes it
    const QByteArray written = folder.read("K_LOGGER.TDF");
    ASSERT_GT(log.size(), LogHeader + Frame);
    ASSERT_FALSE(QFile::exists(folder.path("K_LOGGER.TDF-wal")));

    // A fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(38);
    QByteArray noise(5'000, 0);
    std::ranges::generate(noise, [&] { return char(random()); });
    QByteArray otherSalt = log;
    // The bytes from 8 on in a frame's header must repeat the salt in the log's header. With
    // another salt the frame counts as left from an earlier log.
    otherSalt[LogHeader + 8] = char(~otherSalt[LogHeader + 8]);
    QByteArray brokenFrame = log;
    // This byte lies in the page of the first frame, whose checksum then no longer fits. SQLite
    // stops at the first frame that is not valid, so the whole log is lost.
    brokenFrame[LogHeader + Frame / 2] = char(~brokenFrame[LogHeader + Frame / 2]);
    const std::vector<std::pair<const char*, QByteArray>> useless{{"a header", log.first(LogHeader)},
                                                                  {"half a frame", log.first(LogHeader + Frame / 2)},
                                                                  {"noise", noise},
                                                                  {"another salt", otherSalt},
                                                                  {"a damaged frame", brokenFrame}};
    // None of these logs can supply the missing pages, so the cut file must be refused just as it
    // would be without a log.
    for (const auto& [what, content] : useless) {
        for (const int cut : {1'000, 4'096}) {
            folder.write("K_LOGGER.TDF", written.chopped(cut));
            folder.write("K_LOGGER.TDF-wal", content);
            // This file is the index of the log. One left from the pass before would describe
            // another log.
            QFile::remove(folder.path("K_LOGGER.TDF-shm"));
            // The empty text matches whatever reason is given: for a whole missing page it may
            // differ with the log, so only the refusal is checked.
            expectRefused(written.chopped(cut), cut == 4'096 ? "" : "no whole number", what + std::to_string(cut));
        }
    }

    // The pages of a log that the engine uses reach the file at its next checkpoint.
    for (const QByteArray& file : {logged, written.chopped(4'096)}) {
        folder.write("K_LOGGER.TDF", file);
        folder.write("K_LOGGER.TDF-wal", log);
        QFile::remove(folder.path("K_LOGGER.TDF-shm"));
        expectEveryStation(file == logged ? "before the checkpoint" : "during the checkpoint");
    }
}

TEST_F(CutFiles, AHotJournalThatCannotPutBackTheCutPagesLeavesTheFileAsItIs) {
    // The journal's header holds at byte 16 the number of pages that the file had before the
    // transaction; a rollback brings the file back to that size.
    enum { OriginalPagesAt = 16, PageSize = 4'096 };
    // The rollback puts back the first five; the new ones' pages it drops.
    for (const bool added : {false, true}) {
        folder.write("K_LOGGER.TDF", whole);
        QByteArray file;
        QByteArray journal;
        {
            SecondConnection other(DataFile::Station);
            other.run("PRAGMA cache_size = 5"); // so that the transaction writes to the file before it ends
            other.run("BEGIN");
            for (int number = 0; number < 5; ++number) {
                // Each record grows to 37888 bytes, which takes many pages more than before, so
                // the file gets longer than its original pages.
                other.run("UPDATE %1 SET data = substr(data, 1, 32) || zeroblob(37856) WHERE key = " +
                          keyOf(name(number)));
                if (added)
                    other.write(bytesOf(stationNamed("New" + name(number))));
            }
            // Read in the middle of the transaction, because the rollback below deletes the
            // journal and restores the file.
            file = folder.read("K_LOGGER.TDF");
            journal = folder.read("K_LOGGER.TDF-journal");
            other.run("ROLLBACK");
        } // as a power cut before the end of the transaction leaves them
        ASSERT_GT(journal.size(), PageSize);
        const qint64 originalPages = qFromBigEndian<quint32>(journal.constData() + OriginalPagesAt);
        // With added stations the cut takes just the pages that the transaction appended, and a
        // rollback would drop these anyway. Otherwise two original pages are gone as well, and the
        // journal does not hold them.
        const QByteArray cut = file.first((added ? originalPages : originalPages - 2) * PageSize);
        ASSERT_LT(cut.size(), file.size());
        folder.write("K_LOGGER.TDF", cut);
        folder.write("K_LOGGER.TDF-journal", journal);

        if (added) {
            // The rollback puts the changed pages back and leaves the new stations out, so the 50
            // stations are there as before.
            expectEveryStation("the cut pages were the transaction's own");
        } else {
            expectRefused(cut, "its journal would fill pages", "the journal lacks the cut pages");
            // The journal has to stay as well: the refusal must come before the engine plays it
            // back, which would change the file and use up the journal.
            EXPECT_TRUE(bytesEqual(folder.read("K_LOGGER.TDF-journal"), journal));
        }
    }
}

} // namespace
} // namespace keldra::test
