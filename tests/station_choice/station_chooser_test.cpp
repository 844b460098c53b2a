/*
 * Tests the station list against real record files: a choice must move the list, the record buffer
 * and the stored workspace together, or leave all three as they were. The fixture stores four
 * stations and makes "Nord" the current one; a test then calls `load` before it moves the
 * selection. A counter in the window's callback tells how many changes were announced.
 */
#include "station_choice/station_chooser.h"

#include "model/keepers.h"
#include "shell/messages.h"
#include "shell/workspace.h"
#include "support/database_test.h"
#include "support/window_driver.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

struct ChooserWindow final : Window {
    ChooserWindow() : Window(nullptr, "CHOOSER") { setSize(220, 40); }

    // Stands ahead of the chooser because members are initialized in this order, and the chooser's
    // callback counts here.
    int changes = 0;
    StationChooser chooser{this, list("STATION").at(8, 8, 200, 23), [this] { ++changes; }};
};

class StationChooserTest : public DatabaseTest {
protected:
    StationChooserTest() {
        // The names differ only in case or by one more character, so a lookup that ignored case or
        // took a prefix would land on the wrong station.
        for (const char* name : {"NORD", "NORD2", "Nord", "West"})
            store(stationNamed(name));
        WorkspaceRecord.Current_Station = "Nord";
        writeWorkspace();
    }

    void expectCurrent(const QString& name) {
        EXPECT_EQ(window.chooser.list().text(), name);
        EXPECT_EQ(trimBlanks(Record_Buffer_Station.fetch().Name.text()), name);
        // Replaces the workspace in memory with the stored one, so the last check sees what was
        // written and not merely what was set.
        readWorkspace();
        EXPECT_EQ(trimBlanks(WorkspaceRecord.Current_Station.text()), name);
    }

    // Built after the base class has opened the files but before the constructor's body stores the
    // stations, so the list has its entries only from `load`.
    ChooserWindow window;
};

TEST_F(StationChooserTest, SelectsTheEntryThatEqualsTheWorkspacesName) {
    ASSERT_TRUE(window.chooser.load(nullptr));
    EXPECT_THAT(window.chooser.list().texts(), ElementsAre("NORD", "NORD2", "Nord", "West"));
    expectCurrent("Nord");
}

TEST_F(StationChooserTest, RefusesAWorkspaceWhoseStationIsNotStored) {
    // An empty name, a mere prefix of "West" and a different case. The name is set in memory only;
    // the stored workspace still says "Nord".
    for (const char* name : {"", "Wes", "west"}) {
        WorkspaceRecord.Current_Station = name;
        EXPECT_FALSE(window.chooser.load(nullptr)) << name;
        EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_No_Station_Selected.text()));
    }
}

TEST_F(StationChooserTest, EveryMoveOfTheSelectionChangesTheStation) {
    ASSERT_TRUE(window.chooser.load(nullptr));
    const WindowDriver driver(window);
    driver.choose("STATION", "NORD");
    expectCurrent("NORD");
    driver.focus("STATION");
    // The list runs NORD, NORD2, Nord, West, so the key moves from the first to the second and the
    // wheel on to the third. With the choice before them that makes three changes; `load` adds
    // none.
    driver.press(Qt::Key_Down);
    expectCurrent("NORD2");
    driver.turnWheel("STATION");
    expectCurrent("Nord");
    EXPECT_EQ(window.changes, 3);
}

TEST_F(StationChooserTest, AStationThatCannotBeReadLeavesThePreviousOne) {
    ASSERT_TRUE(window.chooser.load(nullptr));
    // Erased after `load`, so the list still offers the name although its record is gone.
    Erase_Record_Station("West");
    WindowDriver(window).choose("STATION", "West");
    EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_No_Station_Selected.text()));
    expectCurrent("Nord");
    EXPECT_EQ(window.changes, 0);
}

TEST_F(StationChooserTest, ARowThatOnlyReadsAsANameIsListedReportedAndNeverTaken) {
    // Key and content are both just the name, padded with blanks to 33 characters. That is enough
    // to be listed, but it is no whole station record. `load` must not complain about it; the
    // report comes when the row is chosen.
    changeAsAnotherProgram(DataFile::Station, {"INSERT INTO records VALUES (CAST(printf('%-33s', 'S002') AS BLOB), "
                                               "CAST(printf('%-33s', 'S002') AS BLOB))"});
    ASSERT_TRUE(window.chooser.load(nullptr));
    EXPECT_THAT(window.chooser.list().texts(), ElementsAre("NORD", "NORD2", "Nord", "S002", "West"));
    EXPECT_THAT(user.takeMessages(), testing::IsEmpty());

    WindowDriver(window).choose("STATION", "S002");
    EXPECT_THAT(user.takeMessages(),
                ElementsAre(testing::AllOf(HasText("File corrupt | Operation: GetEqual  |  File: K_LOGGER.TDF  |  "
                                                   "Key: S002\n\n"),
                                           HasText("Erasing the name removes it.")),
                            Msg_No_Station_Selected.text()));
    expectCurrent("Nord");
    EXPECT_EQ(window.changes, 0);
}

} // namespace
} // namespace keldra::test
