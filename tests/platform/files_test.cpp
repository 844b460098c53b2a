#include "platform/files.h"

#include "support/program_test.h"

#include <QDir>
#include <QScopeGuard>

#include <csignal>
#include <sys/resource.h>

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
    rlimit usual{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &usual), 0);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    const auto restoreHandler = qScopeGuard([&] { std::signal(SIGXFSZ, handler); });

    // The small content fails only when its buffer is flushed.
    for (const int size : {100, 100'000}) {
        const rlimit tenBytes{10, usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tenBytes);
        const bool replaced = replaceFile(folder.path("data"), QByteArray(size, 'x'));
        setrlimit(RLIMIT_FSIZE, &usual);

        EXPECT_FALSE(replaced) << size;
        EXPECT_EQ(folder.read("data"), "old") << size;
        EXPECT_THAT(SucheDateien(folder.path("."), "*"), testing::ElementsAre("data"));
    }
}

} // namespace
} // namespace keldra::test
