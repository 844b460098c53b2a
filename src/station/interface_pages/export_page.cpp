#include "station/interface_pages/export_page.h"

#include "model/codes.h"
#include "model/keepers.h"
#include "model/vocabulary.h"
#include "station/interface_pages/channel_tables.h"

namespace keldra {
namespace {

constexpr auto block = &Station_Record::Export_Block;
constexpr int offeredHeaders = 4;
/// In the order of the grid's columns.
constexpr std::array tickedValues{ExportValue::Average, ExportValue::Minimum, ExportValue::Maximum};

} // namespace

TCCEXPORT::TCCEXPORT(Form& host)
    : RecordPage(host, "TCCEXPORT"),
      grdExport(*this, "grdExport", "Sensor ID, Average, Minimum, Maximum", 332,
                std::vector(tickedValues.size(), Grid::Column{.kind = Grid::Column::Ticked, .width = 90})) {
    grdExport.cells.at(34, 6, 668, 468);
    grdExport.btnPutzen.at(709, 428, 80, 46);
    onShow([this](const Station_Record& station) { showColumns(station); });
    onRead([this](Station_Record& station) { readColumns(station); });

    label("Label1", "Datei-Header:").font(9).at(36, 481, 84, 21);
    bind(list("cbHeader")
             .items(C_Header.mid(0, offeredHeaders))
             .withoutSelectionStores(NoSelection)
             .font(9)
             .at(128, 480, 495, 23),
         block, &ExportBlock::Export_Header);
    bind(checkBox("chkDoubleQuotes", "Anführungszeichen in den Eportdaten vermeiden").font(9).at(633, 480, 320, 23),
         block, &ExportBlock::Export_No_Quotes);
}

void TCCEXPORT::Show_Export_Page() {
    showRecord(Record_Buffer_Station.fetch());
}

void TCCEXPORT::Read_Export_Page() {
    Record_Buffer_Station.change([this](Station_Record& station) { readRecord(station); });
}

void TCCEXPORT::showColumns(const Station_Record& station) {
    grdExport.offerChannels(station);
    for (int row = 0; const auto& [slot, values] : exportColumns(station)) {
        grdExport.choose(row, slot);
        for (int column = ChannelGrid::firstValueColumn; const int bit : tickedValues)
            grdExport.cells.setTicked(row, column++, values & bit);
        ++row;
    }
}

void TCCEXPORT::readColumns(Station_Record& station) const {
    std::vector<ExportColumn> columns;
    for (const auto [row, slot] : grdExport.chosenRows(station)) {
        int values = 0;
        for (int column = ChannelGrid::firstValueColumn; const int bit : tickedValues)
            values |= grdExport.cells.isTicked(row, column++) ? bit : 0;
        columns.push_back({slot, values});
    }
    storeExportColumns(station, columns);
}

} // namespace keldra
