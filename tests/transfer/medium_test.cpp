/*
 * Writes the station's configuration as an image file into a scratch folder that plays the drive.
 * The tests check the bytes and access rights of that file, the closing message and the dates in
 * the saved station record. A successful write saves new dates; a failed one saves the station
 * without them and leaves an older image in place.
 */
#include "transfer/medium.h"

#include "platform/files.h"
#include "simulator/sample_station.h"
#include "support/file_size_limit.h"
#include "support/scratch_user.h"
#include "transfer/transfer_test.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace keldra::test {
namespace {

using testing::ElementsAre;

class Medium : public LoggerTest {
protected:
    Medium() {
        installStation();
        QDir().mkdir(stick);
    }

    /// Answers the closing message. The user takes five seconds to choose the drive.
    QString writeTo(const QString& drive, Answer answer = Answer::Ok) {
        user.willAnswer(answer);
        // The chooser runs inside the call and lets five seconds pass, so a date taken before the
        // choice differs from one taken after it.
        writeConfigurationToMedium(host, [&] {
            clock.advance(5s);
            return drive;
        });
        return user.takeMessages().last();
    }

    RecordingHost host;
    const QString stick = folder.path("stick");
};

TEST_F(Medium, HoldsTheRecordsWithASummedStationRecordAndTwoCheckValues) {
    sim::Configuration expected = sim::sampleConfiguration();
    sim::StationView dated = expected.station();
    dated.configuredAt = logger.time();
    expected.setStation(dated);
    QByteArray& record = expected.record(code::GetStation);
    // The old check value has to go first, or it would be counted in the sum that takes its place.
    record.chop(4);
    record.append(bytesOf(UInt32(sim::byteSum(record))));
    const QByteArray ofCheckValues = sim::sealed(expected.checkValues().first(332)).last(4);

    EXPECT_EQ(writeTo(stick), Msg_CFG_to_USB_OK.text());
    const QByteArray file = folder.read("stick/keldra/keldra.cfg");
    EXPECT_EQ(file.size(), 59'020);
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFile::permissions(folder.path("stick/keldra/keldra.cfg")) & others) << "it holds passwords";
    // The layout is the image, four zero bytes, the check of the check values and a check over all
    // of it. These additions take 12 of the 59,020 bytes, which leaves 59,008 for the image.
    EXPECT_TRUE(bytesEqual(file, sim::sealed(expected.image() + QByteArray(4, 0) + ofCheckValues)));

    station.Config_Date = UT_TIMESERIAL(2024, 3, 5, 14, 7, 9);
    // Config_Date is the time at the start, 14:07:09. Send_Date is five seconds later, after the
    // drive was chosen.
    station.Send_Date = UT_TIMESERIAL(2024, 3, 5, 14, 7, 14);
    EXPECT_TRUE(recordsEqual(Read_Record_Station(station.Name.text()).value(), station));
}

TEST_F(Medium, ReplacesAnImageInAnyCaseAndKeepsOtherFiles) {
    QDir().mkdir(stick + "/KELDRA");
    // Longer than the new image, so a tail left by writing over it would show in the size below.
    folder.write("stick/KELDRA/KELDRA.CFG", QByteArray(70'000, 'x'));
    folder.write("stick/KELDRA/DATA.BIN", "averages");
    EXPECT_EQ(writeTo(stick), Msg_CFG_to_USB_OK.text());

    EXPECT_THAT(QDir(stick).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), ElementsAre("KELDRA"));
    EXPECT_THAT(QDir(stick + "/KELDRA").entryList(QDir::Files), ElementsAre("DATA.BIN", "KELDRA.CFG"));
    EXPECT_EQ(folder.read("stick/KELDRA/KELDRA.CFG").size(), 59'020);
    EXPECT_EQ(folder.read("stick/KELDRA/DATA.BIN"), "averages");
}

TEST_F(Medium, AFailureSavesTheStationWithoutNewDates) {
    station.Average_Time = 0;
    Record_Buffer_Station.store(station);
    // A folder in place of the file makes the write fail with EISDIR, whose text is added to the
    // message. The other failures add no text.
    QDir().mkpath(folder.path("blocked/keldra/keldra.cfg"));

    EXPECT_EQ(writeTo(stick, Answer::Cancel), Msg_CFG_to_USB_Not_OK.text());
    for (const QString& drive : {QString(), folder.path("pulled out"), folder.path("blocked")})
        EXPECT_EQ(writeTo(drive), Msg_CFG_to_USB_Not_OK.text() +
                                      (drive.endsWith("blocked") ? u'\n' + QString(std::strerror(EISDIR)) : QString()))
            << drive.toStdString();
    EXPECT_TRUE(QDir(stick).isEmpty());
    // Average_Time 0 was in the buffer alone and is saved in spite of the failures.
    EXPECT_TRUE(recordsEqual(Read_Record_Station(station.Name.text()).value(), station));
}

TEST_F(Medium, AFullOneKeepsTheOlderImageAndSaysSo) {
    QDir().mkdir(stick + "/keldra");
    folder.write("stick/keldra/keldra.cfg", "older");
    std::optional<FileSizeLimit> full;
    user.willAnswer(Answer::Ok);
    writeConfigurationToMedium(host, [&] {
        // The limit starts once the drive is chosen and stays in force after the chooser returns,
        // because the optional lives outside it. The image needs 59,020 bytes and cannot get past
        // 4,096.
        full.emplace(4096);
        return stick;
    });
    full.reset();
    EXPECT_EQ(user.takeMessages().last(), Msg_CFG_to_USB_Not_OK.text() + u'\n' + std::strerror(EFBIG));
    EXPECT_EQ(folder.read("stick/keldra/keldra.cfg"), "older");
    EXPECT_TRUE(recordsEqual(Read_Record_Station(station.Name.text()).value(), station)) << "no new dates";
}

// A drive that other users write too, such as a shared folder chosen as the drive: root's image goes through no link of
// another user to a folder of root's own, and into no file of his, but into a file of root's own that only root reads.
TEST_F(Medium, OnADriveThatOthersWriteTheImageIsRootsOwnAndGoesThroughNoLinkOfTheirs) {
    const ScratchUser writer;
    if (!writer.unavailable().isEmpty())
        GTEST_SKIP() << writer.unavailable().toStdString();
    // The other user has to pass through this folder to reach the shared one, while the folder
    // made next stays closed to him.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path(".")).constData(), 0755), 0);
    const QString roots = folder.path("roots");
    ASSERT_TRUE(QDir().mkdir(roots));
    ASSERT_EQ(::chmod(QFile::encodeName(roots).constData(), 0700), 0);
    const QString drive = folder.path("shared");
    ASSERT_TRUE(QDir().mkdir(drive));
    writer.inEachSharedFolder(drive, [&](const char* kind) {
        ASSERT_TRUE(writer.runs([&] { return QFile::link(roots, drive + "/exp"); })) << kind;
        EXPECT_EQ(writeTo(drive + "/exp"), Msg_CFG_to_USB_Not_OK.text()) << kind;

        // The other user now owns a folder and a file under the names that the write uses. Writing
        // into his file would leave it his, so the owner and mode below show that a new file took
        // its place.
        ASSERT_TRUE(writer.runs([&] {
            return QDir().mkdir(drive + "/keldra") && replaceFile(drive + "/keldra/keldra.cfg", "his") &&
                   ::chmod(QFile::encodeName(drive + "/keldra").constData(), 0777) == 0;
        })) << kind;
        EXPECT_EQ(writeTo(drive), Msg_CFG_to_USB_OK.text()) << kind;
        struct stat image {};
        ASSERT_EQ(::stat(QFile::encodeName(drive + "/keldra/keldra.cfg").constData(), &image), 0);
        EXPECT_EQ(image.st_uid, 0U) << kind;
        EXPECT_EQ(image.st_mode & 0777, 0600U) << kind;
        // The next kind of folder has to start without the link and the image of this one.
        ASSERT_TRUE(QFile::remove(drive + "/exp") && QDir(drive + "/keldra").removeRecursively());
    });
    EXPECT_TRUE(QDir(roots).isEmpty());
}

} // namespace
} // namespace keldra::test
