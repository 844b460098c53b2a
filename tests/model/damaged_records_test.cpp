#include "model/engine_test.h"

#include "model/sensor_library.h"
#include "platform/store/local_files.h"

#include <QDir>

#include <sys/stat.h>

namespace keldra::test {
namespace {

using enum StoreResult;
using testing::ElementsAre;
using testing::IsEmpty;

QString damaged(const QString& operation, const QString& keys, const QString& file = "K_LOGGER.TDF") {
    return report("File corrupt", operation, file) + "  |  Key: " + keys;
}

const QString openFailed = report("Unable to open file - TRM_Open_Files failed", "Open");

/// The key of a name, as SQL.
QString keyOf(const QString& name) {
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
    for (const Case& row :
         {Case{"Empty", "x''"}, Case{"One", "x'20'"}, Case{"S07", "CAST('Other' AS BLOB) || substr(data, 6)"},
          Case{"S08", "CAST(printf('%-32s', 'S') AS BLOB) || substr(data, 33)"}}) {
        store(stationNamed(row.name));
        SecondConnection(DataFile::Station)
            .run(QString("UPDATE %1 SET data = %2 WHERE key = %3").arg("%1", row.data, keyOf(row.name)));
        const QString before = stored(row.name);

        EXPECT_TRUE(Read_Record_Station(row.name).failed) << row.name;
        Station_Record edited = stationNamed(row.name);
        edited.Station_Number = 7;
        EXPECT_EQ(Write_Record_Station(edited), Failed) << row.name;
        EXPECT_EQ(Writeable_Check_Station(row.name), Protection::Protected) << row.name;
        // An editor that read the station before the row was damaged.
        EXPECT_EQ(saveStationOver(nullptr, edited, {row.name, stationNamed(row.name)}).outcome, Saved::Failed)
            << row.name;

        const QString report = damaged("GetEqual", row.name);
        EXPECT_EQ(user.takeMessages(), QStringList(4, report)) << row.name;
        EXPECT_EQ(stored(row.name), before) << row.name;
    }
    EXPECT_EQ(SecondConnection(DataFile::Station).run("SELECT count(*) FROM %1"), "4");
    EXPECT_EQ(folder.read("TRM_DBG.LOG").count("Key: S07\r\n"), 4);
}

TEST_F(DamagedRecords, AListShowsEveryRecordAndReportsTheOtherRowsOnce) {
    for (const char* name : {"Mast", "Zug"})
        store(stationNamed(name));
    SecondConnection other(DataFile::Station);
    other.run("INSERT INTO %1 VALUES (printf('%-32s', 'Text'), x'00')");
    other.run("INSERT INTO %1 VALUES (CAST(printf('%-31s', 'Short') AS BLOB), CAST(printf('%-32s', 'Short') AS BLOB))");

    const NameList names = Read_List_Station();
    EXPECT_THAT(names, ElementsAre("Mast", "Zug"));
    EXPECT_FALSE(names.failed);
    EXPECT_THAT(user.takeMessages(), ElementsAre(damaged("GetEqualOrGreater", "'Text', Short")));
}

// Other tools write keys that no name of the program leads to: blanks in front, a zero byte, filler of 0xFF or zeros.
TEST_F(DamagedRecords, EachListedNameReachesItsOwnRowAndAKeyThatNoNameReachesIsReportedInstead) {
    const QByteArrayList unreachable{QByteArray("   Temp").leftJustified(32),
                                     QByteArray("Rain\0Gauge", 10).leftJustified(32), "Wind" + QByteArray(28, '\xFF'),
                                     "Zero" + QByteArray(28, '\0')};
    const QByteArrayList reachable{QByteArray("Mast").leftJustified(32), QByteArray("in side").leftJustified(32),
                                   QByteArray(32, 'x'), QByteArray("\xC4rger").leftJustified(32)};
    for (const QByteArray& key : unreachable + reachable)
        storeRaw(DataFile::Sensor, key + bytesOf(sensorNamed("")).sliced(32).toByteArray());
    SecondConnection other(DataFile::Sensor);
    const auto keys = [&] {
        return other.run("SELECT group_concat(hex(key), ' ') FROM (SELECT key FROM %1 ORDER BY key)");
    };
    QStringList shown;
    for (const QByteArray& key : unreachable)
        shown << keyShown(key);
    const QString report = damaged("GetEqualOrGreater", keysShown(shown), "K_SENSOR.TDF");

    EXPECT_THAT(Read_List_Sensor(), ElementsAre("Mast", "in side", QString(32, 'x'), "Ärger"));
    EXPECT_THAT(user.takeMessages(), ElementsAre(report));
    EXPECT_EQ(Load_All_Sensors(), Done);
    ASSERT_EQ(Sensor_Library.size(), 4U);
    EXPECT_EQ(Sensor_Library[3].Sensor_Name.text(), "Ärger");
    EXPECT_THAT(user.takeMessages(), ElementsAre(report));

    for (const QString& name : Read_List_Sensor()) {
        SCOPED_TRACE(name.toStdString());
        Sensor_Record sensor = Read_Record_Sensor(name).value();
        EXPECT_TRUE(reachable.contains(sensor.Sensor_Name.view().toByteArray()));
        sensor.Sensor_Decimals = 3;
        const QString before = keys();
        EXPECT_EQ(Write_Record_Sensor(sensor), Done);
        EXPECT_EQ(keys(), before);
        EXPECT_EQ(Read_Record_Sensor(name).value().Sensor_Decimals, 3);
        EXPECT_EQ(Erase_Record_Sensor(name), Done);
        EXPECT_EQ(other.run("SELECT count(*) FROM %1"), QString::number(before.count(' ')));
    }
    EXPECT_THAT(user.takeMessages(), ElementsAre(report));
    QStringList left;
    for (const QByteArray& key : unreachable)
        left << QString::fromLatin1(key.toHex().toUpper());
    left.sort();
    EXPECT_EQ(keys(), left.join(' '));
}

TEST_F(DamagedRecords, ReadingInBlocksGoesOnFromTheKey) {
    SecondConnection other(DataFile::Sensor);
    other.run("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
              "INSERT INTO %1 SELECT CAST(printf('%-32s', printf('%03d', i)) AS BLOB), "
              "CAST(printf('%-32s', printf('%03d', i)) AS BLOB) || zeroblob(480) FROM n");
    other.run("UPDATE %1 SET data = CAST(printf('%-32s', 'zzz') AS BLOB) || substr(data, 33) WHERE key = " +
              keyOf("199"));

    EXPECT_EQ(Load_All_Sensors(), Done);
    ASSERT_EQ(Sensor_Library.size(), 399u);
    EXPECT_EQ(Sensor_Library[199].Sensor_Name.text(), "200");
    EXPECT_EQ(Sensor_Library.back().Sensor_Name.text(), "399");
    EXPECT_THAT(user.takeMessages(), ElementsAre(damaged("GetEqualOrGreater", "199", "K_SENSOR.TDF")));
}

using ForeignFiles = DatabaseTest;

TEST_F(ForeignFiles, ATableThatCannotHoldTheRecordsIsNoRecordFileAndStaysAsItIs) {
    for (const char* table :
         {"key BLOB, data BLOB", "key TEXT PRIMARY KEY, data BLOB", "key BLOB COLLATE NOCASE PRIMARY KEY, data BLOB",
          "key BLOB PRIMARY KEY, data BLOB NOT NULL, added TEXT NOT NULL"}) {
        TRM_Close_Files();
        ASSERT_TRUE(QFile::remove(folder.path("K_SENSOR.TDF")));
        {
            SecondConnection other(DataFile::Sensor);
            other.run(QString("CREATE TABLE records (%1)").arg(table));
            other.run("INSERT OR IGNORE INTO records (key, data) VALUES ('Pt100', 'Pt100')");
        }
        const QByteArray before = folder.read("K_SENSOR.TDF");

        EXPECT_EQ(TRM_Open_Files(), Failed) << table;
        EXPECT_THAT(user.takeMessages(), ElementsAre(report("Not a TSUNAMI file", " 0", "K_SENSOR.TDF"), openFailed))
            << table;
        EXPECT_TRUE(bytesEqual(folder.read("K_SENSOR.TDF"), before)) << table;
    }
}

TEST_F(ForeignFiles, ATableOfAnotherShapeIsUsedAndOnlyASecondRecordOfAKeyIsADuplicate) {
    TRM_Close_Files();
    ASSERT_TRUE(QFile::remove(folder.path("K_SENSOR.TDF")));
    {
        SecondConnection other(DataFile::Sensor);
        other.run("CREATE TABLE records (key BLOB NOT NULL UNIQUE, data BLOB CHECK (length(data) < 100))");
        other.run("INSERT INTO records VALUES (" + keyOf("Pt100") + ", NULL)");
    }
    ASSERT_EQ(TRM_Open_Files(), Done);

    EXPECT_TRUE(Read_Record_Sensor("Pt100").failed);
    Sensor_Record sensor = sensorNamed("Horn");
    EXPECT_EQ(Write_Record_Sensor(sensor), Failed);

    EXPECT_THAT(user.takeMessages(), ElementsAre(damaged("GetEqual", "Pt100", "K_SENSOR.TDF"),
                                                 report("Not a TSUNAMI file", "Insert", "K_SENSOR.TDF")));
}

TEST_F(ForeignFiles, SomethingElseAtTheNameOfAFileIsNoRecordFile) {
    const QString path = folder.path("K_AKTOR.TDF");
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
        ASSERT_TRUE(QDir().rmdir(path) || QFile::remove(path));
    }
}

TEST_F(ForeignFiles, AFileCutInsideItsPagesIsCorruptAndNeverCopied) {
    for (int number = 0; number < 50; ++number)
        store(stationNamed("S" + formatDigits(number, 2)));
    TRM_Close_Files();
    const QByteArray whole = folder.read("K_LOGGER.TDF");
    const QString path = folder.path("K_LOGGER.TDF");

    for (const int cut : {1, 100, 2'000, 4'095, 4'096}) {
        folder.write("K_LOGGER.TDF", whole.chopped(cut));

        EXPECT_EQ(TRM_Open_Files(), Failed) << cut;
        EXPECT_THAT(user.takeMessages(), ElementsAre(report("File corrupt", " 0"), openFailed)) << cut;
        const Rebuilt rebuilt = trm_Rebuild(path, [](int) {});
        EXPECT_EQ(rebuilt.status, RecordStatus::FileCorrupt) << cut;
        // A page that is missing altogether the engine sees itself.
        const QString why = cut % 4'096 == 0 ? QString("opening it") : QString("%1 bytes shorter").arg(cut);
        EXPECT_THAT(rebuilt.why.toStdString(), testing::HasSubstr(why.toStdString()));
        EXPECT_TRUE(bytesEqual(folder.read("K_LOGGER.TDF"), whole.chopped(cut))) << cut;
        EXPECT_THAT(QDir(folder.path("")).entryList({"K_LOGGER.*"}), ElementsAre("K_LOGGER.TDF")) << cut;
    }
    folder.write("K_LOGGER.TDF", whole);
    ASSERT_EQ(TRM_Open_Files(), Done);
    EXPECT_EQ(Read_List_Station().size(), 50);
}

} // namespace
} // namespace keldra::test
