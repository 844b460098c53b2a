#include "link/status_file.h"

#include "platform/files.h"
#include "support/file_size_limit.h"
#include "support/program_test.h"
#include "support/scratch_user.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;
using testing::SizeIs;

class StatusFile : public ProgramTest {
protected:
    /// Records whose status is their record number.
    static QByteArray numberedRecords(std::uint32_t first, std::uint32_t last) {
        QByteArray bytes;
        for (std::uint32_t number = first; number <= last; ++number)
            bytes.append(bytesOf(Status_Record_File{2.0, 1, number, 0}));
        return bytes;
    }

    void storeNumber(std::uint32_t number) {
        int count = 1;
        KP_Store_Status(number, 2.0, 1, count);
    }
};

TEST_F(StatusFile, MarksTheFirstStoredStatusOfARetrieval) {
    int count = 0;
    KP_Store_Status(8, 1.0, 1, count);
    KP_Store_Status(0x8000'0009, 1.5, 65'535, count);
    KP_Store_Status(1, 2.0, 258, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(folder.read("KP.DAT"), QByteArray::fromHex("000000000000f83f ffff0000 09000080 01000000"
                                                         "0000000000000040 02010000 01000000 00000000"));
}

TEST_F(StatusFile, AFullFileKeepsItsNewerHalf) {
    folder.write("KP.DAT", numberedRecords(1, 9'999));
    storeNumber(10'000);
    EXPECT_THAT(readStatusFile(), Optional(SizeIs(10'000)));
    storeNumber(10'001);
    EXPECT_TRUE(bytesEqual(folder.read("KP.DAT"), numberedRecords(5'000, 10'001)));
    EXPECT_THAT(QDir(folder.path(".")).entryList(QDir::Files | QDir::Hidden), ElementsAre("KP.DAT"));
}

TEST_F(StatusFile, AFailedShorteningLeavesTheHistory) {
    folder.write("KP.DAT", numberedRecords(1, 10'000));
    {
        const FileSizeLimit lessThanItsNewerHalf(5'000 * sizeof(Status_Record_File));
        storeNumber(10'001);
    }
    EXPECT_TRUE(bytesEqual(folder.read("KP.DAT"), numberedRecords(1, 10'000)));
}

// The file behind the link is shortened, so that the history stays where the link leads.
TEST_F(StatusFile, ALinkedFileIsShortenedThroughItsLink) {
    const QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("KP.DAT");
    ASSERT_TRUE(replaceFile(target, numberedRecords(1, 10'000)));
    ASSERT_TRUE(QFile::link(target, folder.path("KP.DAT")));
    storeNumber(10'001);
    EXPECT_TRUE(QFileInfo(folder.path("KP.DAT")).isSymLink());
    EXPECT_TRUE(bytesEqual(readFile(target).value(), numberedRecords(5'000, 10'001)));
}

TEST_F(StatusFile, ATornRecordIsSkippedAndThenOverwritten) {
    folder.write("KP.DAT", numberedRecords(1, 3).chopped(7));
    const auto records = readStatusFile().value();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.back().Status, 2u);
    storeNumber(3);
    EXPECT_EQ(folder.read("KP.DAT"), numberedRecords(1, 3));
}

TEST_F(StatusFile, AMissingFileIsEmptyButAnUnusableOneFails) {
    storeNumber(1);
    EXPECT_TRUE(deleteStatusFile());
    EXPECT_THAT(readStatusFile(), Optional(IsEmpty()));
    EXPECT_TRUE(deleteStatusFile());

    ASSERT_TRUE(QDir().mkdir(folder.path("KP.DAT")));
    storeNumber(1);
    EXPECT_FALSE(readStatusFile());
    EXPECT_FALSE(deleteStatusFile());
}

// In a program folder that other users write too, root writes the file through no link of theirs to a file that they
// could not write themselves, nor makes one where such a link leads nowhere.
TEST_F(StatusFile, IsWrittenThroughNoLinkOfAnotherUserToWhereHeCouldNotWrite) {
    const ScratchUser writer;
    if (!writer.unavailable().isEmpty())
        GTEST_SKIP() << writer.unavailable().toStdString();
    writer.linksToRootsFiles(folder.path("."), "KP.DAT", QByteArray(18, 'r'), [&](const char* kind) {
        storeNumber(1);
        EXPECT_TRUE(QFileInfo(folder.path("KP.DAT")).isSymLink()) << kind;
    });
}

// The program never writes more than 10,000 records; a file that claims far more is not read whole.
TEST_F(StatusFile, AFileFarLargerThanTheProgramWritesIsNotReadWhole) {
    QFile sparse(folder.path("KP.DAT"));
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(300 << 20));
    sparse.close();
    const ResidentPeak peak;
    EXPECT_EQ(readStatusFile(), std::nullopt);
    EXPECT_LT(peak.growth(), 16 << 20);
}

} // namespace
} // namespace keldra::test
