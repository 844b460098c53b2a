#include "record_files/reorganisation_window.h"

#include "platform/files.h"
#include "record_files/record_files_test.h"

#include <QObject>

namespace keldra::test {
namespace {

using ReorganisationWindow = DatabaseTest;

TEST_F(ReorganisationWindow, RebuildsTheFilesAndCannotBeLeftMeanwhile) {
    store(sensorNamed("Pt100"));
    for (const QString done : {"Reorganisation durchgeführt.", "Reorganisation completed."}) {
        windows.whenOpens("PACKDATA", [&](WindowDriver& ui) {
            bool tried = false;
            QObject whileWaiting;
            const auto tryToLeave = [&] {
                tried = !ui.isEnabled("CMDREORG") && !ui.isEnabled("CMDEXIT");
                ui.window().requestClose();
            };
            ui.find<Button>("CMDREORG").whileHeld([&](bool down) {
                if (!down)
                    QMetaObject::invokeMethod(&whileWaiting, tryToLeave, Qt::QueuedConnection);
            });
            ui.click("CMDREORG");
            EXPECT_TRUE(tried);
            ASSERT_TRUE(ui.isOpen());
            EXPECT_EQ(ui.text("LBLFILE"), "K_SENSOR");
            EXPECT_EQ(ui.text("LBLSTATUS"), done);
            ui.inspect();
            ui.click("CMDEXIT");
        });
        PACKDATA_SHOW(nullptr);
        folder.useEnglish();
    }
    EXPECT_TRUE(FileExists(folder.path("K_SENSOR.OLD")));
    EXPECT_TRUE(Read_Record_Sensor("Pt100"));
}

} // namespace
} // namespace keldra::test
