/*
 * Checks the window in which the user picks a removable drive, through the string that
 * KPUSBLW_SHOW returns. The fixture offers two folders as drives, and choice() registers the
 * script before it opens the window, because the call returns only after the script has pressed a
 * button that ends it.
 */
#include "data/drive_choice.h"

#include "shell/messages.h"
#include "shell/settings.h"
#include "support/program_test.h"
#include "support/window_driver.h"

#include <QDir>

namespace keldra::test {
namespace {

class DriveChoice : public ProgramTest {
protected:
    // The member stick is declared below but already set here, since member initialisers run
    // before the constructor's body.
    DriveChoice() {
        settings().removableFolders = {folder.path("card"), stick};
        for (const QString& drive : settings().removableFolders)
            QDir().mkdir(drive);
    }

    QString choice(const ModalWindows::Script& script) {
        windows.whenOpens("KPUSBLW", script);
        return KPUSBLW_SHOW(nullptr);
    }

    const QString stick = folder.path("stick");
};

TEST_F(DriveChoice, AnswersTheChosenDriveOnlyAfterOk) {
    for (const auto& [button, expected] : {std::pair{"CMDOK", stick}, {"CMDABBRUCH", ""}}) {
        const auto chooseAndPress = [this, name = button](WindowDriver& ui) {
            ui.choose("CBLAUFWERK", stick);
            ui.click(name);
        };
        EXPECT_EQ(choice(chooseAndPress), expected);
    }
    EXPECT_THAT(user.takeMessages(), testing::IsEmpty());
}

TEST_F(DriveChoice, SaysSoWhenThereIsNoDrive) {
    const auto confirmEmptyList = [](WindowDriver& ui) {
        ui.find<List>("CBLAUFWERK").clear(); // the computer that runs the tests may have a stick of its own
        ui.click("CMDOK");
    };
    EXPECT_EQ(choice(confirmEmptyList), "");
    EXPECT_THAT(user.takeMessages(), testing::ElementsAre(Msg_No_Removeable_Drive.text()));
}

TEST_F(DriveChoice, IsTidyInBothLanguagesAndProposesADrive) {
    const auto inspectAndConfirm = [](WindowDriver& ui) {
        // Nothing is chosen before Return, so a non-empty answer means that the window itself
        // proposed a drive.
        ui.inspect();
        ui.press(Qt::Key_Return);
    };
    EXPECT_NE(choice(inspectAndConfirm), "");
    folder.useEnglish();
    EXPECT_NE(choice(inspectAndConfirm), "");
}

} // namespace
} // namespace keldra::test
