#include "platform/files.h"

#include "support/file_size_limit.h"
#include "support/program_test.h"

#include <QDir>

namespace keldra::test {
namespace {

using Files = ProgramTest;

TEST_F(Files, AreFoundWhateverTheirCaseAndFoldersAreNoFiles) {
    const QString here = QFileInfo(folder.path("any")).path();
    for (const char* name : {"english.ini", "DANSK.INI", "Kp.dat", "kp.DAT", "other.inix"})
        folder.write(name, "");
    ASSERT_TRUE(QDir(here).mkdir("folder.ini"));

    EXPECT_EQ(pathIn(here, "ENGLISH.INI"), folder.path("english.ini"));
    EXPECT_EQ(pathIn(here, "kp.DAT"), folder.path("kp.DAT"));
    EXPECT_EQ(pathIn(here, "New.txt"), folder.path("New.txt"));
    EXPECT_THAT(SucheDateien(here, "*.INI"), testing::ElementsAre("DANSK.INI", "english.ini"));
    EXPECT_FALSE(FileExists(folder.path("folder.ini")));
    EXPECT_FALSE(readFile(folder.path("folder.ini")));
}

TEST_F(Files, SecretIsForItsOwnerOnlyEvenWhenTheOldFileWasNot) {
    folder.write("secret", "old");
    ASSERT_TRUE(QFile::setPermissions(folder.path("secret"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_TRUE(replaceFile(folder.path("secret"), "new", FileAccess::OwnerOnly));
    EXPECT_EQ(folder.read("secret"), "new");
    EXPECT_FALSE(QFile::permissions(folder.path("secret")) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(Files, FullDiskIsReportedAndLeavesTheOldFile) {
    folder.write("data", "old");
    // The small content fails only when its buffer is flushed.
    for (const int size : {100, 100'000}) {
        const bool replaced = [&] {
            const FileSizeLimit tenBytes(10);
            return replaceFile(folder.path("data"), QByteArray(size, 'x'));
        }();
        EXPECT_FALSE(replaced) << size;
        EXPECT_EQ(folder.read("data"), "old") << size;
        EXPECT_THAT(SucheDateien(folder.path("."), "*"), testing::ElementsAre("data"));
    }
}

TEST_F(Files, WrittenInPartsReplaceTheOldFileOnlyWhenAllReachedTheDisk) {
    folder.write("data", "old");
    const QByteArray part(1000, 'x');
    for (const int limit : {2500, 100'000}) {
        FileReplacement file(folder.path("data"));
        const bool replaced = [&] {
            const FileSizeLimit limited(limit);
            return file.open() && file.write(part) && file.write(part) && file.write(part) && file.commit();
        }();
        EXPECT_EQ(replaced, limit > 3 * part.size()) << limit;
        EXPECT_EQ(folder.read("data"), replaced ? part + part + part : "old") << limit;
    }
    {
        FileReplacement unfinished(folder.path("data"));
        ASSERT_TRUE(unfinished.open() && unfinished.write("cut"));
    }
    EXPECT_EQ(folder.read("data"), part + part + part);
    EXPECT_THAT(SucheDateien(folder.path("."), "*"), testing::ElementsAre("data"));
}

} // namespace
} // namespace keldra::test
