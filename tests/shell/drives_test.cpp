/*
 * Checks that a folder from the settings is listed as a drive once it exists, and a single time
 * even if it is entered twice with different spelling.
 */
#include "shell/drives.h"

#include "shell/settings.h"
#include "support/program_test.h"

#include <QDir>

namespace keldra::test {
namespace {

using Drives = ProgramTest;

TEST_F(Drives, FoldersOfTheSettingsCountOnceAndOnlyWhileTheyExist) {
    const QString stick = folder.path("stick");
    settings().removableFolders = {stick, stick + "/"};
    EXPECT_EQ(Get_Removable_Drives().filter(stick).size(), 0);
    ASSERT_TRUE(QDir().mkdir(stick));
    EXPECT_THAT(Get_Removable_Drives().filter(stick), testing::ElementsAre(stick));
}

} // namespace
} // namespace keldra::test
