/*
 * Checks the window that lists stored status codes, on a database with two stations. Statuses go
 * through KP_Store_Status into KP.DAT, the window is opened on that file, and its text for the
 * chosen station is compared line by line. What a test wants listed has to be stored before
 * inWindow is called, since the text is examined as soon as the window is open.
 */
#include "utilities/status_code_window.h"

#include "link/status_file.h"
#include "platform/files.h"
#include "shell/dates.h"
#include "shell/program.h"
#include "shell/workspace.h"
#include "support/database_test.h"
#include "support/window_driver.h"

#include <QDir>

namespace keldra::test {
namespace {

using testing::ElementsAre;

class StatusCodeWindow : public DatabaseTest {
protected:
    StatusCodeWindow() {
        for (const auto& [name, number] : {std::pair("Hill", 1), std::pair("Valley", 2)}) {
            Station_Record station = stationNamed(name);
            station.Station_Number = number;
            store(station);
        }
        WorkspaceRecord.Current_Station = "Hill";
    }

    // One count runs through the statuses of a call and begins at 0 again in the next call. Each
    // call so stands for one retrieval, which the window sets off with a dashed line.
    static void retrieve(std::uint16_t station, const std::vector<std::pair<int, std::uint32_t>>& hoursAndStatuses) {
        int count = 0;
        for (const auto& [hour, status] : hoursAndStatuses)
            KP_Store_Status(status, UT_TIMESERIAL(2024, 3, 5, hour, 0, 0), station, count);
    }

    void inWindow(const ModalWindows::Script& script) {
        windows.whenOpens("KPSTATUSCODE", [&](WindowDriver& ui) {
            script(ui);
            ui.click("CMDEXIT");
        });
        KPSTATUSCODE_SHOW(nullptr);
    }
};

// An empty line has to be ruled out first: its 0 dashes would equal its size of 0.
MATCHER(IsDashedLine, "") {
    return !arg.isEmpty() && arg.count(u'-') == arg.size();
}

TEST_F(StatusCodeWindow, ListsTheChosenStationsStatusesRetrievalByRetrieval) {
    // Hour 0 of 5 March is listed as 24:00:00 of 4 March. 0x41 has two bits set and gives two
    // names, while 0x100 gives none and its line ends with the tab.
    retrieve(1, {{0, 0x41}, {9, 0x100}});
    retrieve(2, {{10, 0x4}});
    retrieve(1, {{11, 0x8000'0000}});
    inWindow([](WindowDriver& ui) {
        EXPECT_THAT(ui.text("txtCodes").split('\n'),
                    ElementsAre(IsDashedLine(), "04.03.2024  24:00:00\t0x00000041\tPOWER_ON     CONFIG",
                                "05.03.2024  09:00:00\t0x00000100\t", IsDashedLine(),
                                "05.03.2024  11:00:00\t0x80000000\tSTS_FIRMWARE_UPDATE"));
        ui.inspect();
        ui.choose("CBSTATION", "Valley");
        EXPECT_THAT(ui.text("txtCodes").split('\n'), ElementsAre(IsDashedLine(), HasText("SD_CLEAR")));
    });
}

TEST_F(StatusCodeWindow, WithoutTheWorkspacesStationItListsNothingUntilOneIsChosen) {
    folder.useEnglish();
    retrieve(2, {{10, 0x4}});
    WorkspaceRecord.Current_Station = "Gone";
    inWindow([](WindowDriver& ui) {
        EXPECT_EQ(ui.text("txtCodes"), "Please choose a station.");
        ui.choose("CBSTATION", "Valley");
        EXPECT_THAT(ui.text("txtCodes").split('\n'), ElementsAre(IsDashedLine(), HasText("SD_CLEAR")));
    });
}

TEST_F(StatusCodeWindow, TheFileIsDeletedOnlyAfterYes) {
    folder.useEnglish();
    retrieve(1, {{9, 0x1}});
    inWindow([&](WindowDriver& ui) {
        user.willAnswer(Answer::No);
        ui.click("CMDCLEAR");
        // One stored status makes a file of 20 bytes, so this size shows that No left it whole.
        EXPECT_EQ(folder.read("KP.DAT").size(), 20);

        user.willAnswer(Answer::Yes);
        ui.click("CMDCLEAR");
        EXPECT_FALSE(FileExists(folder.path("KP.DAT")));
        EXPECT_EQ(ui.text("txtCodes"), "No status codes are stored for this station.");
        ui.inspect();
    });
}

TEST_F(StatusCodeWindow, AFileThatCannotBeReadOrDeletedIsReported) {
    // A directory with another one inside takes the file's place: it can neither be read as a file
    // nor removed like one.
    QDir(ProgramFolder()).mkpath("KP.DAT/inside");
    inWindow([&](WindowDriver& ui) {
        EXPECT_EQ(ui.text("txtCodes"), "");
        user.willAnswer(Answer::Yes);
        ui.click("CMDCLEAR");
    });
    EXPECT_THAT(user.takeMessages(),
                ElementsAre(HasText("nicht gelesen"), "Wollen Sie wirklich den Statusfile löschen?",
                            HasText("nicht gelöscht")));
}

TEST_F(StatusCodeWindow, AFullFileOfNoiseCanBeShown) {
    std::mt19937 random(3);
    QByteArray file;
    for (int index = 0; index < 10'000; ++index) {
        auto record = randomRecord<Status_Record_File>(random);
        // With every record given to Hill and none starting a new block, no dashed line appears:
        // 10,000 lines are parted by 9,999 line breaks.
        record.Station_Number = 1;
        record.New_Block = 0;
        file += bytesOf(record);
    }
    folder.write("KP.DAT", file);
    inWindow([](WindowDriver& ui) { EXPECT_EQ(ui.text("txtCodes").count('\n'), 9'999); });
}

} // namespace
} // namespace keldra::test
