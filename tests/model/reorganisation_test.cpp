#include "model/reorganisation.h"

#include "model/engine_test.h"
#include "platform/store/local_files.h"

#include <QDir>

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString successText = "Reorganisation durchgeführt.";

class Reorganisation : public DatabaseTest {
protected:
    Reorganisation() {
        store(stationNamed("Mast"));
        store(sensorNamed("Pt100"));
        store(aktorNamed("Horn"));
    }

    void reorganise(const std::function<void(const QString&)>& onStatus = [](const QString&) {}) {
        Do_Reorganisation(nullptr, {[&](const QString& name) { files.append(name); },
                                    [&](const QString& text) {
                                        statuses.append(text);
                                        onStatus(text);
                                    }});
    }

    QStringList entries(const QString& pattern) const { return QDir(folder.path("")).entryList({pattern}); }

    void expectAllRecords() {
        EXPECT_TRUE(recordsEqual(Read_Record_Station("Mast").value(), stationNamed("Mast")));
        EXPECT_TRUE(recordsEqual(Read_Record_Sensor("Pt100").value(), sensorNamed("Pt100")));
        EXPECT_TRUE(recordsEqual(Read_Record_Aktor("Horn").value(), aktorNamed("Horn")));
    }

    void expectFailureOf(const QString& names) {
        const QStringList messages = user.takeMessages();
        ASSERT_THAT(messages, ElementsAre(HasText("nicht möglich:\n\n" + names)));
        EXPECT_TRUE(messages[0].endsWith(names));
        EXPECT_FALSE(statuses.contains(successText));
        EXPECT_THAT(QDir(folder.path("")).entryList({"*.NEW"}, QDir::Files), IsEmpty());
        expectAllRecords();
    }

    QStringList files;
    QStringList statuses;
};

TEST_F(Reorganisation, CompactsTheFilesAndKeepsThePreviousOnes) {
    for (const char* name : {"a", "b", "c"})
        store(stationNamed(name));
    for (const char* name : {"a", "b", "c"})
        Erase_Record_Station(name);
    const QByteArray before = folder.read("K_LOGGER.TDF");
    folder.write("K_LOGGER.OLD", "from the last reorganisation");
    folder.write("K_LOGGER.NEW", "from one that was cut off");

    reorganise();

    EXPECT_THAT(files, ElementsAre("K_AKTOR", "K_LOGGER", "K_SENSOR"));
    EXPECT_TRUE(statuses.contains("K_LOGGER: 100 %"));
    EXPECT_EQ(statuses.last(), successText);
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    EXPECT_THAT(entries("K_*"), ElementsAre("K_AKTOR.OLD", "K_AKTOR.TDF", "K_LOGGER.OLD", "K_LOGGER.TDF",
                                            "K_SENSOR.OLD", "K_SENSOR.TDF"));
    EXPECT_TRUE(bytesEqual(folder.read("K_LOGGER.OLD"), before));
    EXPECT_LT(folder.read("K_LOGGER.TDF").size(), before.size() / 2);
    EXPECT_EQ(QFile::permissions(folder.path("K_LOGGER.TDF")), QFile::permissions(folder.path("K_LOGGER.OLD")));
    expectAllRecords();
}

TEST_F(Reorganisation, NamesTheFilesThatFailAndRebuildsTheOthers) {
    folder.write("K_MODEM.TDF", QByteArray(1000, 'x'));
    ASSERT_TRUE(QDir().mkdir(folder.path("K_SENSOR.OLD")));
    SecondConnection other(DataFile::Aktor);
    other.run("BEGIN IMMEDIATE");

    reorganise();

    expectFailureOf("K_AKTOR\nK_MODEM\nK_SENSOR\n");
    EXPECT_EQ(folder.read("K_MODEM.TDF"), QByteArray(1000, 'x'));
    EXPECT_TRUE(QFile::exists(folder.path("K_LOGGER.OLD")));
}

TEST_F(Reorganisation, PutsThePreviousFileBackWhenTheNewOneCannotTakeItsPlace) {
    reorganise([&](const QString& status) {
        if (status == "K_LOGGER: 100 %")
            QFile::remove(folder.path("K_LOGGER.NEW"));
    });
    expectFailureOf("K_LOGGER\n");
}

TEST_F(Reorganisation, OneThatWasCutOffBetweenItsRenamesIsUndoneAtTheNextStart) {
    TRM_Close_Files();
    folder.write("K_LOGGER.NEW", folder.read("K_LOGGER.TDF"));
    ASSERT_TRUE(QFile::rename(folder.path("K_LOGGER.TDF"), folder.path("K_LOGGER.OLD")));

    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
    expectAllRecords();
}

TEST_F(Reorganisation, AFileDeletedOnPurposeDoesNotComeBack) {
    reorganise();
    TRM_Close_Files();
    ASSERT_TRUE(QFile::remove(folder.path("K_LOGGER.TDF")));

    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
    EXPECT_THAT(Read_List_Station(), IsEmpty());
}

TEST_F(Reorganisation, AnotherInstanceCannotWriteIntoThePreviousFileUnnoticed) {
    const OpenedFile other = openLocalFile(folder.path("K_LOGGER.TDF"));
    ASSERT_EQ(other.status, RecordStatus::Ok);

    reorganise();

    EXPECT_NE(other.value->insert(QByteArray("Lost").leftJustified(sizeof(Station_Record))), RecordStatus::Ok);
    EXPECT_THAT(Read_List_Station(), ElementsAre("Mast"));
}

/// This process is the second instance; the first rebuilds the file under it and goes on working in the new one.
TEST_F(Reorganisation, AnotherInstancesRebuildIsNoticedAndItsFileTaken) {
    ASSERT_EQ(trm_Rebuild(folder.path("K_LOGGER.TDF"), [](int) {}), RecordStatus::Ok);
    SecondConnection(DataFile::Station).write(bytesOf(stationNamed("Neu")));

    EXPECT_THAT(Read_List_Station(), ElementsAre("Mast", "Neu"));
    store(stationNamed("Mine"));
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    TRM_Close_Files();
    ASSERT_TRUE(QFile::remove(folder.path("K_LOGGER.OLD")));
    ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
    EXPECT_THAT(Read_List_Station(), ElementsAre("Mast", "Mine", "Neu"));
}

TEST_F(Reorganisation, TheProgramEndsWhenTheDatabaseDoesNotOpenAgain) {
    folder.write("K_SENSOR.TDF", QByteArray(1000, 'x'));
    EXPECT_EXIT((printMessageBoxes(), reorganise()), testing::ExitedWithCode(EXIT_FAILURE),
                "Box: Die Datenbank kann nicht");
}

} // namespace
} // namespace keldra::test
