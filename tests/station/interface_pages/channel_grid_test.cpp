/*
 * Checks that the two pages which assign sensors to table rows read back a table without gaps: a
 * row whose channel has no sensor falls out and the rest move up in order. The tests fill
 * `station`, show it, work in the grid and compare what `read` writes back. The page holds the
 * table meanwhile, so `station` may change between showing and reading.
 */
#include "station/interface_pages/channel_tables.h"
#include "station/interface_pages/communication_page_test.h"
#include "station/interface_pages/export_page.h"
#include "station/interface_pages/value_names_page.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

template <typename PageType>
class GridPage : public CommunicationPage<PageType> {
protected:
    GridPage() {
        // Channel 1, between these two, stays without a name, so a stored row that refers to it
        // has no sensor behind it.
        this->station.Kanal_Sensor[0] = "Wind, gusts";
        this->station.Kanal_Sensor[2] = "Temperature";
    }
};

using ExportPage = GridPage<TCCEXPORT>;
using ValueNamesPage = GridPage<TCCMHPSATZ>;

std::vector<int> firstFour(const PerChannel<Int32>& numbers) {
    return {numbers.begin(), numbers.begin() + 4};
}

TEST_F(ExportPage, ShowsEveryUsableColumnWithoutGaps) {
    ExportBlock& block = station.Export_Block;
    // Of these rows only {2, 5} and {2, 9} are usable, and the last column, filled below, moves up
    // behind them. The 5 ticks the first and third value column, 1 + 4; the 9 reads back as 0.
    storeExportColumns(station, {{1, 7}, {2, 5}, {60, 1}, {-1, 1}, {2, 9}});
    block.Export_Channel[59] = 0;
    block.Export_Values[59] = 2;
    block.reserved_488.assign("old");
    inspect();

    const Grid& grid = ui.find<Grid>("grdExport");
    EXPECT_EQ(grid.text(0, 0), "S03   Temperature");
    EXPECT_TRUE(grid.isTicked(0, 1) && !grid.isTicked(0, 2) && grid.isTicked(0, 3));
    EXPECT_EQ(grid.text(2, 0), "S01   Wind, gusts");
    read();
    EXPECT_THAT(firstFour(block.Export_Channel), ElementsAre(2, 2, 0, -1));
    EXPECT_THAT(firstFour(block.Export_Values), ElementsAre(5, 0, 2, 0));
    EXPECT_EQ(block.Export_Channel[59], -1);
    EXPECT_EQ(block.reserved_488, Reserved<20>());
}

TEST_F(ExportPage, ARowSurvivesANewSensorButNotTheLossOfItsSensor) {
    storeExportColumns(station, {{0, 1}, {2, 4}});
    show();
    ui.chooseInCell("grdExport", 5, 0, "S02   ---");
    // Channel 0 loses its sensor while the page is open, so its row goes. Channel 2 and the row
    // chosen further down close up to 2, 1.
    station.Kanal_Sensor[0] = noEntryName;
    station.Kanal_Sensor[2] = "Humidity";
    EXPECT_THAT(firstFour(read().Export_Block.Export_Channel), ElementsAre(2, 1, -1, -1));
}

TEST_F(ExportPage, ErasingEmptiesTheTable) {
    storeExportColumns(station, {{0, 7}});
    show();
    ui.click("btnPutzen");
    ui.chooseInCell("grdExport", 0, 0, "S03   Temperature");
    EXPECT_THAT(exportColumns(read()), ElementsAre(ExportColumn{2, 0}));
}

TEST_F(ValueNamesPage, ClosesGapsAndTakesTheCellThatIsStillOpen) {
    storeValueNames(station, {{1, "lost"}, {0, "first"}, {0, "dropped"}, {2, "a stored name, 23 bytes"}, {0, "last"}});
    inspect();
    ui.chooseInCell("grdDatensatz", 1, 0, "---");
    // No other cell is touched before reading. Of the 16 characters 11 stay, 22 bytes, because a
    // twelfth would exceed the 23 that fit.
    ui.typeInCell("grdDatensatz", 3, 1, QString(16, u'ä'));
    read();
    EXPECT_THAT(valueNames(station), ElementsAre(ValueName{0, "first"}, ValueName{2, "a stored name, 23 bytes"},
                                                 ValueName{0, QString(11, u'ä')}));
    EXPECT_THAT(firstFour(station.PDP2_Block.Payload_Channel), ElementsAre(0, 2, 0, -1));
    EXPECT_EQ(payloadName(station, 3).text(), "");
}

TEST_F(ValueNamesPage, AFullTableReachesIntoTheThirdBlock) {
    std::vector<ValueName> names;
    for (int row = 0; row < channelCount; ++row)
        names.push_back({2, QString::number(row + 1)});
    storeValueNames(station, names);
    const Station_Record stored = station;
    show();
    // Emptying the record first makes sure that the names come back from the page.
    storeValueNames(station, {});
    EXPECT_TRUE(recordsEqual(read(), stored));
    // The first 32 rows lie in the blocks before this one.
    EXPECT_EQ(station.PDP3_Block.Payload_Name.front().text(), "33");
}

} // namespace
} // namespace keldra::test
