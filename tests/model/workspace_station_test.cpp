/*
 * Checks that the workspace file keeps the current station's name only while that station is
 * stored, and that both reading and writing drop a name that is gone.
 */
#include "model/workspace_station.h"

#include "model/database.h"
#include "shell/workspace.h"
#include "support/database_test.h"

namespace keldra::test {
namespace {

class WorkspaceStation : public DatabaseTest {
protected:
    // Reads the file itself, since GetSetArbeitsplatz_Read may blank the name while loading.
    QString stationInFile() const { return recordFrom<Workspace>(folder.read("K_PLT.WRK")).Current_Station.text(); }
};

TEST_F(WorkspaceStation, IsRememberedOnlyWhileItIsStored) {
    store(stationNamed("Mast"));
    WorkspaceRecord.Current_Station = " Mast";
    EXPECT_TRUE(GetSetArbeitsplatz_Write());
    WorkspaceRecord = emptyWorkspace();
    GetSetArbeitsplatz_Read();
    EXPECT_EQ(WorkspaceRecord.Current_Station.text(), " Mast");

    Erase_Record_Station("Mast");
    GetSetArbeitsplatz_Read();
    EXPECT_EQ(WorkspaceRecord.Current_Station.text(), "");
    EXPECT_EQ(stationInFile(), "");

    WorkspaceRecord.Current_Station = "Never stored";
    EXPECT_TRUE(GetSetArbeitsplatz_Write());
    EXPECT_EQ(stationInFile(), "");
}

TEST_F(WorkspaceStation, IsNotForgottenOverADatabaseFailure) {
    WorkspaceRecord.Current_Station = "Mast";
    // With the files closed the lookup fails, which must not be taken for a missing station.
    TRM_Close_Files();
    EXPECT_TRUE(GetSetArbeitsplatz_Write());
    EXPECT_EQ(stationInFile(), "Mast");
}

} // namespace
} // namespace keldra::test
