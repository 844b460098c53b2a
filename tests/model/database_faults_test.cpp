/*
 * Makes the record store fail in controlled ways and checks what callers get back, what the user
 * is told, what reaches the log and what stays on disk or on the server. A second connection locks
 * or drops tables, a callback stands in for a record operation, and files, links or the server
 * itself are changed under the program. Waits run on the fixture's clock, so its tick total shows
 * which retry path was taken. Reports collect in the user object and takeMessages empties them, so
 * each check covers what has happened since the previous one.
 */
#include "model/engine_test.h"

#include "model/database_report.h"
#include "model/reorganisation.h"
#include "model/sensor_library.h"
#include "platform/files.h"
#include "platform/store/local_files.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "support/scratch_user.h"

#include <QDir>
#include <QTemporaryDir>

#include <future>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace keldra::test {
namespace {

using enum StoreResult;
using testing::ElementsAre;
using testing::IsEmpty;

const QString openFailed = report("Unable to open file - TRM_Open_Files failed", "Open");

using DatabaseFaults = EngineTest;
INSTANTIATE_TEST_SUITE_P(, DatabaseFaults, bothEngines, testing::PrintToStringParamName());

// The lock is never released, so the write can only end by giving up. Eighteen banners over three
// minutes make one for every ten seconds of waiting, and a single error box follows them.
TEST_P(DatabaseFaults, AFileThatStaysLockedIsGivenUpAfterThreeMinutes) {
    SecondConnection other(DataFile::Sensor);
    other.lock();

    Sensor_Record sensor = sensorNamed("Pt100");
    EXPECT_EQ(Write_Record_Sensor(sensor), Failed);

    // The report names GetEqual: the write already gives up at its look-up, before it inserts or
    // changes anything.
    const QString text = report("Time-Out - File locked", "GetEqual", "K_SENSOR.TDF");
    EXPECT_EQ(user.banners, std::vector(18, BannerKind::DATABASELOCKED));
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, text);
    EXPECT_EQ(user.boxes[0].caption, "CX_TQ_5__DataBase");
    EXPECT_EQ(user.boxes[0].style.icon, BoxIcon::Error);
    EXPECT_EQ(folder.read("TRM_DBG.LOG"), "05.03.2024 14:10:09  |  " + text.toLatin1() + "\r\n");
}

TEST_P(DatabaseFaults, ADeleteThatWaitedForALockHitsItsOwnRecord) {
    store(stationNamed("doomed"));
    store(stationNamed("kept"));
    SecondConnection other(DataFile::Station);
    other.lock();
    // The callback runs while the delete is still waiting. Reading "kept" there moves the program
    // on to another record of the same file, so a delete that relied on the current position after
    // its wait would remove "kept" instead of "doomed".
    clock.schedule(15s, [&] {
        other.unlock();
        EXPECT_TRUE(Read_Record_Station("kept"));
    });

    EXPECT_EQ(Erase_Record_Station("doomed"), Done);

    EXPECT_EQ(user.banners.size(), 2u);
    EXPECT_THAT(Read_List_Station(), ElementsAre("kept"));
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

// A failed look-up must give the cautious answer. If it counted as "not there", a caller could
// overwrite or delete a record that exists; hence Exists and Protected rather than their
// opposites.
TEST_P(DatabaseFaults, AFailedLookUpIsNotTakenForAMissingRecord) {
    SecondConnection(DataFile::Station).run("DROP TABLE %1");
    SecondConnection(DataFile::Sensor).run("DROP TABLE %1");
    Station_Record station = stationNamed("Mast");

    EXPECT_EQ(Exist_Record_Station("Mast"), Existence::Exists);
    EXPECT_EQ(Writeable_Check_Station("Mast"), Protection::Protected);
    EXPECT_TRUE(Read_Record_Station("Mast").failed);
    EXPECT_TRUE(Read_List_Station().failed);
    EXPECT_EQ(Write_Record_Station(station), Failed);
    EXPECT_EQ(Erase_Record_Station("Mast"), Failed);
    EXPECT_EQ(Station_Resave_All(), Failed);
    EXPECT_EQ(Load_All_Sensors(), Failed);

    // Eight calls were made above, and each leaves exactly one report and one log line, so none
    // fails silently and none reports twice.
    EXPECT_EQ(user.takeMessages().size(), 8);
    EXPECT_EQ(folder.read("TRM_DBG.LOG").count("\r\n"), 8);
}

TEST_P(DatabaseFaults, ASecondInsertOfAKeyIsADuplicate) {
    store(aktorNamed("Horn"));
    // The twin is the key followed by blanks up to 256 bytes. Its other fields differ from the
    // stored record, so the comparison at the end would show an insert that had overwritten it.
    const QByteArray twin = QByteArray("Horn").leftJustified(256);

    EXPECT_EQ(TRM_RUN(RecordOp::Insert, DataFile::Aktor, [&](RecordFile& file) { return file.insert(twin); }), Failed);

    EXPECT_THAT(user.takeMessages(), ElementsAre(report("Duplicate key", "Insert", "K_AKTOR.TDF")));
    EXPECT_TRUE(recordsEqual(Read_Record_Aktor("Horn").value(), aktorNamed("Horn")));
}

using LocalDatabase = DatabaseTest;

// Calls 1 to 5 report busy, and the fifth also counts as a lost connection. Call 6 is busy and at
// once counts as lost again, which now brings a reconnect, and call 7 succeeds. That makes six
// waits of 1 s, two of 5 s and one of 15 s, 31 s in all.
TEST_F(LocalDatabase, AServerThatStaysBusyCountsAsLost) {
    int attempts = 0;
    const auto busySixTimes = [&](RecordFile&) {
        return ++attempts <= 6 ? RecordStatus::ServerBusy : RecordStatus::Ok;
    };

    EXPECT_EQ(TRM_RUN(RecordOp::Update, DataFile::Station, busySixTimes), Done);

    const QString busy = report("Server busy", "Update");
    const QString lost = report("Unknown Error  1400", "Update");
    EXPECT_THAT(user.takeMessages(), ElementsAre(busy, busy, busy, busy, busy, lost, busy, lost));
    EXPECT_EQ(clock.ticks(), 6 * 1s + 2 * 5s + 15s);
}

// The first loss is only retried after 5 s; the next three each add a reconnect of 15 s; the fifth
// ends the operation without a further wait. This gives 5 attempts and 20 s + 45 s = 65 s.
TEST_F(LocalDatabase, AnOperationThatLosesEveryConnectionFailsAfterThreeReconnects) {
    int attempts = 0;
    const auto alwaysLost = [&](RecordFile&) {
        ++attempts;
        return RecordStatus::ConnectionLost;
    };

    EXPECT_EQ(TRM_RUN(RecordOp::Update, DataFile::Station, alwaysLost), Failed);

    EXPECT_EQ(attempts, 5);
    EXPECT_EQ(user.takeMessages(), QStringList(5, report("Connection to the server lost", "Update")));
    EXPECT_EQ(clock.ticks(), 4 * 5s + 3 * 15s);
    // Giving up must not leave the database unusable: the next ordinary write works again.
    store(stationNamed("Mast"));
}

TEST_F(LocalDatabase, AFileThatIsNoRecordFileIsReportedAndLeftAlone) {
    SecondConnection(DataFile::Sensor).run("ALTER TABLE %1 RENAME TO addresses");
    TRM_Close_Files();
    std::mt19937 random(1);

    // Three kinds of wrong content: a sound database without the expected table, random bytes from
    // a fixed seed so that a failure can be repeated, and an empty file. Even the empty one must
    // not be filled in as if it were new.
    for (const QByteArray& content : {folder.read("K_SENSOR.TDF"), randomBytes(random, 10'000), QByteArray()}) {
        folder.write("K_SENSOR.TDF", content);
        EXPECT_EQ(TRM_Open_Files(), Failed);
        EXPECT_THAT(user.takeMessages(), ElementsAre(report("Not a TSUNAMI file", " 0", "K_SENSOR.TDF"), openFailed));
        EXPECT_TRUE(bytesEqual(folder.read("K_SENSOR.TDF"), content));
    }
    // One unusable file fails the whole opening, so stations cannot be read either although their
    // own file is intact.
    EXPECT_TRUE(Read_Record_Station("Mast").failed);
}

TEST_F(LocalDatabase, AFileThatCannotBeCreatedIsReported) {
    TRM_Descriptor.Data_Path = folder.path("no such folder");
    EXPECT_EQ(TRM_Open_Files(), Failed);
    EXPECT_THAT(user.takeMessages(), ElementsAre(report("Access To file denied", " 14"), openFailed));
}

TEST_F(LocalDatabase, FilesArePrivateAndFoundInAnyCase) {
    store(stationNamed("Mast"));
    TRM_Close_Files();
    EXPECT_FALSE(QFile::permissions(folder.path("K_LOGGER.TDF")) & (QFile::ReadGroup | QFile::ReadOther));
    // The files are closed before the rename, so the next opening has to find the lower-case name
    // by itself. Creating a fresh K_LOGGER.TDF instead would leave the station list empty.
    ASSERT_TRUE(QFile::rename(folder.path("K_LOGGER.TDF"), folder.path("k_logger.tdf")));

    ASSERT_EQ(TRM_Open_Files(), Done);
    EXPECT_THAT(Read_List_Station(), ElementsAre("Mast"));
}

// In a program folder that other users write too, root appends its reports through no link of theirs to a file that
// they could not write themselves; and a FIFO of that name holds nothing up.
TEST_F(LocalDatabase, ReportsGoThroughNoLinkOfAnotherUserAndWaitForNoFifo) {
    const ScratchUser writer;
    if (!writer.unavailable().isEmpty())
        GTEST_SKIP() << writer.unavailable().toStdString();
    writer.linksToRootsFiles(folder.path("."), "TRM_DBG.LOG", "root's",
                             [](const char*) { logDatabaseReport("DATABASE: Time-Out - File locked"); });
    const QString log = folder.path("TRM_DBG.LOG");

    ASSERT_EQ(::mkfifo(QFile::encodeName(log).constData(), 0666), 0);
    // Opening a FIFO for writing normally blocks until someone opens it for reading. The report
    // therefore runs on its own thread, where the test can limit the wait.
    auto logged = std::async(std::launch::async, [] { logDatabaseReport("DATABASE: Time-Out - File locked"); });
    const bool waited = logged.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    EXPECT_FALSE(waited) << "the report waited for a reader of the FIFO";
    // The future of std::async waits for its thread when it is destroyed, so without a reader a
    // blocked report would hang the test run instead of failing this one test.
    if (waited) { // a reader lets it go on
        QFile reader(log);
        reader.open(QIODevice::ReadOnly);
        logged.wait();
    }
}

// Another user's link in the program folder to a record file of root's own is not opened as the program's file.
TEST_F(LocalDatabase, ARecordFileBehindAnotherUsersLinkIsNotOpened) {
    const ScratchUser writer;
    if (!writer.unavailable().isEmpty())
        GTEST_SKIP() << writer.unavailable().toStdString();
    TRM_Close_Files();
    const QTemporaryDir roots;
    const QString rootsFile = roots.filePath("K_SENSOR.TDF");
    ASSERT_TRUE(QFile::rename(folder.path("K_SENSOR.TDF"), rootsFile));
    const QByteArray before = readFile(rootsFile).value();
    writer.inEachSharedFolder(folder.path("."), [&](const char* kind) {
        // An ASSERT inside the lambda leaves only the lambda, not the test.
        ASSERT_TRUE(writer.runs([&] { return QFile::link(rootsFile, folder.path("K_SENSOR.TDF")); })) << kind;
        EXPECT_EQ(TRM_Open_Files(), Failed) << kind;
        EXPECT_THAT(user.takeMessages(), testing::Contains(openFailed)) << kind;
        // Closing and removing the link gives the next kind of folder the same starting point.
        TRM_Close_Files();
        ASSERT_TRUE(QFile::remove(folder.path("K_SENSOR.TDF")));
    });
    EXPECT_EQ(readFile(rootsFile), before);
}

// Nor is a record file made or rebuilt through such a link in a folder that the other user may read but not write.
TEST_F(LocalDatabase, NoRecordFileIsMadeOrRebuiltThroughAnotherUsersLinkWhereHeCouldNotHaveDoneSo) {
    const ScratchUser writer;
    if (!writer.unavailable().isEmpty())
        GTEST_SKIP() << writer.unavailable().toStdString();
    TRM_Close_Files();
    const QTemporaryDir roots;
    // QTemporaryDir makes its folder for the owner alone. With 0755 here and 0644 on the file, the
    // other user can reach and read the file but can neither change it nor add one beside it.
    ASSERT_EQ(::chmod(QFile::encodeName(roots.path()).constData(), 0755), 0);
    const QString rootsFile = roots.filePath("K_SENSOR.TDF");
    const QString link = folder.path("K_SENSOR.TDF");
    ASSERT_TRUE(QFile::rename(link, rootsFile));
    ASSERT_EQ(::chmod(QFile::encodeName(rootsFile).constData(), 0644), 0);
    // A rebuild that put a new file in place of the old one would show as a changed inode, even if
    // the contents were the same.
    const auto inode = [&] {
        struct stat status {};
        return ::stat(QFile::encodeName(rootsFile).constData(), &status) == 0 ? status.st_ino : 0;
    };
    const ino_t before = inode();
    writer.inEachSharedFolder(folder.path("."), [&](const char* kind) {
        ASSERT_TRUE(writer.runs([&] { return QFile::link(rootsFile, link); })) << kind;
        EXPECT_NE(trm_Rebuild(link, [](int) {}).status, RecordStatus::Ok) << kind;
        EXPECT_EQ(inode(), before) << kind;
        ASSERT_TRUE(QFile::remove(link));

        // This link points to a name that does not exist yet. Creating a file through it would
        // make K_AKTOR.TDF in root's folder, which the listing below would show.
        ASSERT_TRUE(writer.runs([&] { return QFile::link(roots.filePath("K_AKTOR.TDF"), link); })) << kind;
        EXPECT_EQ(TRM_Open_Files(), Failed) << kind;
        TRM_Close_Files();
        ASSERT_TRUE(QFile::remove(link));
        EXPECT_THAT(QDir(roots.path()).entryList(QDir::Files), ElementsAre("K_SENSOR.TDF")) << kind;
    });
    user.takeMessages();
}

// A folder that a group shares by its default ACL lets the group into new record files, as into its other new files.
TEST_F(LocalDatabase, NewFilesFollowTheDefaultAclOfTheirFolder) {
    TRM_Close_Files();
    // A default ACL affects only files created after it is set, so the existing ones have to go
    // first.
    for (const DataFile file : {DataFile::Station, DataFile::Sensor, DataFile::Aktor})
        ASSERT_TRUE(QFile::remove(folder.path(fileNameOf(file))));
    // Entries are passed to the kernel as raw bytes: a four-byte version, then eight bytes for
    // each entry. The field sizes and their order must stay as they are.
    struct Entry {
        std::uint16_t tag, permissions;
        std::uint32_t id;
    };
    constexpr std::uint32_t version = 2, anyone = ~0U;
    constexpr std::uint16_t owner = 1, group = 4, mask = 0x10, other = 0x20, readWrite = 6, all = 7;
    const Entry entries[] = {{owner, all, anyone}, {group, all, anyone}, {mask, all, anyone}, {other, 0, anyone}};
    const QByteArray acl = QByteArray(reinterpret_cast<const char*>(&version), sizeof version)
                               .append(reinterpret_cast<const char*>(entries), sizeof entries);
    const QByteArray program = QFile::encodeName(folder.path("."));
    ASSERT_EQ(::chmod(program.constData(), 02770), 0);
    if (::setxattr(program.constData(), "system.posix_acl_default", acl.constData(), acl.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no ACL";

    ASSERT_EQ(TRM_Open_Files(), Done);
    for (const DataFile file : {DataFile::Station, DataFile::Sensor, DataFile::Aktor}) {
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(folder.path(fileNameOf(file))).constData(), &status), 0);
        // Where an ACL has a mask, the group bits of the mode show that mask. For mode 0660,
        // shifting by 3 and masking with 6 gives 6, and the last digit is 0. Files created with
        // 0600 would fail here, because the group would be masked out.
        EXPECT_EQ((status.st_mode >> 3) & readWrite, readWrite) << fileNameOf(file).toStdString();
        EXPECT_EQ(status.st_mode & 07, 0U) << fileNameOf(file).toStdString();
    }
}

using LanDatabase = EngineTest;
INSTANTIATE_TEST_SUITE_P(, LanDatabase, testing::Values(Engine::PostgreSQL), testing::PrintToStringParamName());

// Two losses take 5 s each and the first reconnect follows 15 s later, at 25 s, when the server is
// still down. It returns at 30 s, so the second reconnect at 40 s succeeds and the write
// completes. The ping at 30 s must add no message of its own.
TEST_P(LanDatabase, AWriteOutlastsARestartOfTheServer) {
    store(stationNamed("before"));
    server->stop();
    clock.schedule(30s, [&] {
        pingDatabaseServer();
        server->start();
    });

    store(stationNamed("during"));

    const QString lost = report("Connection to the server lost", "GetEqual");
    EXPECT_THAT(user.takeMessages(), ElementsAre(lost, lost, report("Unable to connect", "Connect", "  ---  ")));
    EXPECT_EQ(clock.ticks(), 2 * 5s + 2 * 15s);
    EXPECT_THAT(Read_List_Station(), ElementsAre("before", "during"));
    EXPECT_FALSE(QFile::exists(folder.path("K_LOGGER.TDF")));
}

TEST_P(LanDatabase, AReorganisationSaysThatTheServersRecordsAreNotReorganisedAndRebuildsLocalFilesThatAreThere) {
    store(stationNamed("Mast"));
    const ReorganisationDisplay display{[](const QString&) {}, [](const QString&) {}};
    Do_Reorganisation(nullptr, display);
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Server_Not_Reorganised.text()));

    // With a local file present, the same call rebuilds it, keeps the former one as K_LOGGER.OLD
    // and names it in the message. The stations still come from the server, not from this empty
    // file.
    ASSERT_EQ(trm_Create(folder.path("K_LOGGER.TDF")), RecordStatus::Ok);
    Do_Reorganisation(nullptr, display);
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Server_Not_Reorganised_Local_Done.text() + "\nK_LOGGER"));
    EXPECT_TRUE(QFile::exists(folder.path("K_LOGGER.OLD")));
    EXPECT_THAT(Read_List_Station(), ElementsAre("Mast"));
}

TEST_P(LanDatabase, TheProgramEndsWhenTheServerStaysAway) {
    server->stop();
    // EXPECT_EXIT runs the statement in a child process and matches its standard error, so the
    // boxes have to be printed there. Messages collected in the child's memory are lost to the
    // parent; the log on disk is not.
    EXPECT_EXIT((printMessageBoxes(), Read_List_Station()), testing::ExitedWithCode(EXIT_FAILURE),
                "Box: Could not create a connection to ROVE!\nProgram terminated!");
    EXPECT_EQ(folder.read("TRM_DBG.LOG").count("Unable to connect"), 4);
}

TEST_P(LanDatabase, AWrongPasswordIsRefused) {
    settings().databasePassword = "wrong";
    EXPECT_EQ(TRM_Open_Files(), Failed);
    // The connect report stands alone: unlike the local openings that fail above, no openFailed
    // follows it.
    EXPECT_THAT(user.takeMessages(), ElementsAre(report("Unable to connect", "Connect", "  ---  ")));
}

TEST_P(LanDatabase, TheKeepAliveReachesTheServerAndIsSilentWithoutOne) {
    // The time at which the program's own session last began a query is read over a separate
    // connection, so asking for it does not change it.
    const auto lastRequest = [] {
        return SecondConnection(DataFile::Station)
            .run("SELECT query_start::text FROM pg_stat_activity WHERE application_name = 'KELDRA_Q7_Plt'");
    };
    const QString before = lastRequest();
    pingDatabaseServer();
    EXPECT_NE(lastRequest(), before);

    server->stop();
    pingDatabaseServer();
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

} // namespace
} // namespace keldra::test
