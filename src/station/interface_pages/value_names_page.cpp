/*
 * Lets the user give channels the names under which their values are published, and set the
 * suffixes and time stamp options that go with them. The suffix and time stamp controls are bound
 * to PDP3_Block, while the grid is filled and read by showNames and readNames, which go through
 * valueNames and storeValueNames. Show_MQTT_Datensatz and Read_MQTT_Datensatz run the whole page
 * against the current station in Record_Buffer_Station.
 */
#include "station/interface_pages/value_names_page.h"

#include "model/keepers.h"
#include "station/interface_pages/channel_tables.h"
#include "station/interface_pages/dispatch_controls.h"

namespace keldra {
namespace {

constexpr auto block = &Station_Record::PDP3_Block;
constexpr int nameColumn = ChannelGrid::firstValueColumn;

// One line of the suffix table: the name of the edit control, the key of its caption and the
// German caption.
struct SuffixRow {
    const char* name;
    const char* key;
    const char* german;
};

/// In the order of `Payload_Suffix`.
constexpr std::array suffixRows{
    SuffixRow{"txtSuffixMomentan", "Label1", "Suffix  Momentanwert:"},
    SuffixRow{"txtSuffixMittel", "Label2", "Suffix Mittelwert:"},
    SuffixRow{"txtSuffixMin", "Label3", "Suffix Minimum:"},
    SuffixRow{"txtSuffixMax", "Label4", "Suffix Maximum:"},
};

} // namespace

TCCMHPSATZ::TCCMHPSATZ(Form& host)
    : RecordPage(host, "TCCMHPSATZ"), grdDatensatz(*this, "grdDatensatz", "Sensor ID, Bezeichnung", 350,
                                                   {{.kind = Grid::Column::Typed, .width = 150, .maxTyped = 15}}) {
    // The grid needs handlers instead of a binding, because a name belongs to a channel slot and
    // not to a grid row.
    onShow([this](const Station_Record& station) { showNames(station); });
    onRead([this](Station_Record& station) { readNames(station); });

    auto& info = textBox("txtInfo").font(9).height(90).disabled();
    info.setText(text("txtInfo",
                      R"(Die Messwertbezeichnung setzt sich aus dem Feld  "Bezeichnung" aus der Tabelle und )"
                      R"(dem entsprechenden Suffix zusammen. z.B.: "Temp" und "_Avr" ergibt in der Ausgabe )"
                      R"("Temp_Avr" )"));
    layOut(row({grdDatensatz.cells.width(560), gap(4),
                column({info, gap(10), declareSuffixes(), stretch(), grdDatensatz.btnPutzen.width(80).height(46)})}),
           6);
}

Layout TCCMHPSATZ::declareSuffixes() {
    std::vector<std::vector<Layout>> rows;
    // `index` grows with each row and picks the entry of Payload_Suffix, so moving a line in
    // suffixRows would store its suffix in another entry.
    for (int index = 0; const auto& [name, key, german] : suffixRows)
        rows.push_back({label(key, german).font(9),
                        bind(utf8Edit(*this, name, 15).font(9), block, &Pdp3Block::Payload_Suffix, index++)});
    rows.push_back({gap(10)});
    rows.push_back({label("Label5", "Bezeichnung Zeitstempel:").font(9),
                    bind(utf8Edit(*this, "txtZeitstempel", 23).font(9), block, &Pdp3Block::Payload_Time_Name)});
    rows.push_back({span(2, bind(checkBox("chkZeitzone", "Zeitzoneninformation an Zeitstempel anhängen").font(9), block,
                                 &Pdp3Block::Payload_Time_Zone))});
    return table(rows);
}

void TCCMHPSATZ::Show_MQTT_Datensatz() {
    showRecord(Record_Buffer_Station.fetch());
}

void TCCMHPSATZ::Read_MQTT_Datensatz() {
    // The record is altered inside `change`, so parts of the station that this page does not
    // handle keep their values.
    Record_Buffer_Station.change([this](Station_Record& station) { readRecord(station); });
}

// The channels are offered first, because `choose` picks a slot from what the grid offers. Names
// fill the rows from 0 upwards without gaps; `row` is raised only in the last statement, after
// both calls have used it.
void TCCMHPSATZ::showNames(const Station_Record& station) {
    grdDatensatz.offerChannels(station);
    for (int row = 0; const auto& [slot, name] : valueNames(station)) {
        grdDatensatz.choose(row, slot);
        grdDatensatz.cells.setText(row++, nameColumn, name);
    }
}

// Takes just the rows that chosenRows reports and passes on slot and name, not the row. Names
// entered in rows 0 and 3 are therefore handed over as two neighbouring entries, and blank rows
// between them are not kept.
void TCCMHPSATZ::readNames(Station_Record& station) const {
    std::vector<ValueName> names;
    for (const auto [row, slot] : grdDatensatz.chosenRows(station))
        names.push_back({slot, grdDatensatz.cells.text(row, nameColumn)});
    storeValueNames(station, names);
}

} // namespace keldra
