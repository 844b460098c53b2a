#include "model/engine_test.h"

#include "model/record_import.h"
#include "model/sensor_library.h"

namespace keldra::test {
namespace {

using enum StoreResult;
using testing::ElementsAre;
using testing::IsEmpty;

class Stores : public EngineTest {
protected:
    ~Stores() override { EXPECT_THAT(user.takeMessages(), IsEmpty()); }

    std::mt19937 random{1};
};

INSTANTIATE_TEST_SUITE_P(, Stores, bothEngines, testing::PrintToStringParamName());

/// The life of one record, from before its first write to after its deletion.
template <Record R>
void expectRecordLife(std::mt19937& random, FixedText<32> R::*key, auto write, auto read, auto erase, auto list,
                      auto exists) {
    const QString name = "Müritz'); DROP TABLE x; -- \\ ?";
    EXPECT_EQ(exists(name), Existence::Missing);
    EXPECT_FALSE(read(name).has_value() || read(name).failed);
    EXPECT_EQ(erase(name), NotFound);

    for (int version = 0; version < 2; ++version) {
        R record = randomRecord<R>(random);
        record.*key = name;
        ASSERT_EQ(write(record), Done);
        ASSERT_EQ(TRM_Open_Files(), Done);
        EXPECT_TRUE(recordsEqual(read(name).value(), record));
    }
    EXPECT_EQ(exists(name), Existence::Exists);
    EXPECT_EQ(Read_List_Station() + Read_List_Sensor() + Read_List_Aktor(), QStringList{name});
    EXPECT_THAT(list(), ElementsAre(name));

    EXPECT_EQ(erase(name), Done);
    EXPECT_THAT(list(), IsEmpty());
    EXPECT_FALSE(list().failed);
}

TEST_P(Stores, KeepEveryByteOfEachKindInItsOwnFile) {
    expectRecordLife(random, &Station_Record::Name, Write_Record_Station, Read_Record_Station, Erase_Record_Station,
                     Read_List_Station, Exist_Record_Station);
    expectRecordLife(random, &Sensor_Record::Sensor_Name, Write_Record_Sensor, Read_Record_Sensor, Erase_Record_Sensor,
                     Read_List_Sensor, Exist_Record_Sensor);
    expectRecordLife(random, &Aktor_Record::Aktor_Name, Write_Record_Aktor, Read_Record_Aktor, Erase_Record_Aktor,
                     Read_List_Aktor, Exist_Record_Aktor);
    EXPECT_FALSE(QFile::exists(folder.path("TRM_DBG.LOG")));
}

TEST_P(Stores, NamesAreTrimmedAndThenComparedAsBytes) {
    Station_Record station;
    station.Name.assign("  abc \xFF", '\xFF');
    EXPECT_EQ(Write_Record_Station(station), Done);
    EXPECT_TRUE(bytesEqual(station.Name.view(), QByteArray("abc").leftJustified(32)));

    station.Name.assign("ABC", '\0');
    store(station);
    for (const char filler : {' ', '\xFF', '\0'}) {
        station.Name.assign("", filler);
        EXPECT_EQ(Write_Record_Station(station), Done);
    }
    const QString longest(32, 'x');
    for (const QString& name : {QString("Ärger"), QString("ab"), longest})
        store(stationNamed(name));

    EXPECT_THAT(Read_List_Station(), ElementsAre("ABC", "ab", "abc", longest, "Ärger"));
    EXPECT_EQ(Exist_Record_Station("ABC"), Existence::Exists);
    EXPECT_EQ(Exist_Record_Station("Abc"), Existence::Missing);
    EXPECT_EQ(Exist_Record_Station(longest + "cut off"), Existence::Exists);
}

TEST_P(Stores, WritingAsNewLeavesAStoredRecordAlone) {
    for (const int value : {1, 2}) {
        Sensor_Record sensor = sensorNamed(" Pt100");
        sensor.Sensor_Decimals = value;
        EXPECT_EQ(Write_Record_Sensor_New(sensor), Done);
        Aktor_Record aktor = aktorNamed(" Horn");
        aktor.Aktor_Register = value;
        EXPECT_EQ(Write_Record_Aktor_New(aktor), Done);
    }
    EXPECT_EQ(Read_Record_Sensor("Pt100").value().Sensor_Decimals, 1);
    EXPECT_EQ(Read_Record_Aktor("Horn").value().Aktor_Register, 1);
}

TEST_P(Stores, ListsGoOnAcrossBlocks) {
    QStringList names;
    for (int number = 0; number < 450; ++number)
        names.append(formatDigits(number, 3));
    for (int index = 0; index < 450; ++index)
        store(sensorNamed(names[index * 7 % 450]));

    EXPECT_EQ(Read_List_Sensor(), names);
    EXPECT_EQ(Load_All_Sensors(), Done);
    ASSERT_EQ(Sensor_Library.size(), 450u);
    EXPECT_EQ(Sensor_Library[200].Sensor_Name.text(), "200");
}

TEST_P(Stores, OlderStationsAreUpgradedByReadingAndByResaving) {
    const QByteArray body = randomBytes(random, 32'768 - 32);
    for (const char* name : {"read", "resaved"})
        storeRaw(DataFile::Station, QByteArray(name).leftJustified(32) + body);
    const auto expectUpgraded = [&](const QByteArray& bytes) {
        ASSERT_EQ(bytes.size(), 37'888);
        EXPECT_TRUE(bytesEqual(bytes.mid(32, 32'756 - 32), body.first(32'756 - 32)));
        EXPECT_EQ(recordFrom<Int32>(bytes.mid(32'888, 4)), 1883);
        EXPECT_EQ(bytes.mid(33'568, 5), QByteArray("Key\0 ", 5));
        EXPECT_EQ(bytes.last(12), QByteArray(12, ' '));
    };

    expectUpgraded(bytesOf(Read_Record_Station("read").value()).toByteArray());
    expectUpgraded(storedBytes(DataFile::Station, "read"));
    EXPECT_EQ(storedBytes(DataFile::Station, "resaved").size(), 32'768);

    EXPECT_EQ(Station_Resave_All(), Done);
    expectUpgraded(storedBytes(DataFile::Station, "resaved"));
}

TEST_P(Stores, OtherLengthsAreFilledOrCutAndStayStoredAsTheyAre) {
    const QByteArray shortOne = QByteArray("short").leftJustified(32) + "rest";
    const QByteArray longOne = QByteArray("long").leftJustified(32) + randomBytes(random, 600);
    storeRaw(DataFile::Station, shortOne);
    storeRaw(DataFile::Sensor, longOne);

    EXPECT_TRUE(bytesEqual(bytesOf(Read_Record_Station("short").value()), shortOne.leftJustified(37'888)));
    EXPECT_EQ(storedBytes(DataFile::Station, "short"), shortOne);
    EXPECT_TRUE(bytesEqual(bytesOf(Read_Record_Sensor("long").value()), longOne.first(512)));
}

TEST_P(Stores, FactoryAndWriteProtectedStationsAreProtected) {
    Station_Record factory = stationNamed("factory");
    factory.Factory_Definition = 1;
    store(factory);
    Station_Record guarded = stationNamed("guarded");
    guarded.Write_Protected = -1;
    store(guarded);
    EXPECT_EQ(Create_Default_Station(), Done);

    EXPECT_EQ(Writeable_Check_Station("factory"), Protection::Protected);
    EXPECT_EQ(Writeable_Check_Station("guarded"), Protection::Protected);
    EXPECT_EQ(Writeable_Check_Station("missing"), Protection::Writeable);
    EXPECT_EQ(Writeable_Check_Station(DefaultStationName), Protection::Writeable);
    EXPECT_EQ(Read_Record_Station(R"(---???---)").value().Station_Number, 0);
}

// A second record of a name meets the first as stored: the user's answer for the name holds, and a station that the
// import itself wrote is replaced unasked, on the server too, where each record is written alone.
TEST_P(Stores, AnImportAsksOnceForEachStoredNameAndNeverForAStationOfItsOwn) {
    const auto numbered = [](const QString& name, int number) {
        Station_Record station = stationNamed(name);
        station.Station_Number = number;
        return station;
    };
    store(numbered("Good", 0));
    const ImportEntries chosen = writeStationImport(
        folder.path("in.KEL"), {numbered("Good", 1), numbered("New", 1), numbered("Good", 2), numbered("New", 2)});
    user.willAnswer(Answer::Yes);
    Do_Import(nullptr, Exchange_Mode::Stations, folder.path("in.KEL"), chosen);

    const QString report = "Der Import wurde erfolgreich durchgeführt!\n\nGespeicherte Datensätze: 2";
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("Good\n\nWollen"), report));
    EXPECT_EQ(Read_Record_Station("Good").value().Station_Number, 2);
    EXPECT_EQ(Read_Record_Station("New").value().Station_Number, 2);
}

} // namespace
} // namespace keldra::test
