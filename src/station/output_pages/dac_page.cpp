/*
 * Runs the page for the analogue outputs: one table row per DAC with its sensor, data type, output
 * kind, ranges and the resulting A and B. Show_DAC_Page fills it from the current station and
 * Read_Tem_DAC writes it back, both through `block_`, which binds the controls to a DacBlock.
 * Choices in one list act on others: a sensor sets the data types on offer, and an output kind can
 * fix the ranges or claim a whole group of rows. Switching the outputs or their mode is passed on
 * through `setPorts_`.
 */
#include "station/output_pages/dac_page.h"

#include "model/codes.h"
#include "model/keepers.h"
#include "model/value_tables.h"
#include "model/vocabulary.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "station/output_pages/dac_rules.h"

namespace keldra {
namespace {

// A and B appear with four decimals when a record is shown or ranges are fixed, and with six after
// the calculate button.
constexpr int shownDecimals = 4;
constexpr int calculatedDecimals = 6;
constexpr NumberMask rangeMask{6, shownDecimals};
constexpr NumberMask lastRangeMask{10, shownDecimals};
constexpr Rgb green{0, 128, 0};
constexpr Rgb white{255, 255, 255};

struct Column {
    int x;
    int width;
};

// The range fields are as wide as their longest number with a sign; the last is for DAC 8's ten digits.
constexpr Column numberColumn{8, 26};
constexpr Column sensorColumn{38, 150};
constexpr Column dataTypeColumn{192, 106};
constexpr Column outputKindColumn{302, 172};
constexpr Column aColumn{818, 68};
constexpr Column bColumn{889, 68};

// One of the four range fields of a row: where it stands, which field of the block it stores and
// the value it takes when the output kind fixes the ranges.
struct RangeColumn {
    Column place;
    const char* name;
    DacBlock::PerRow<Double> DacBlock::*field;
    double fixedValue;
    const char* headingKey;
    const char* heading;
};

// The fixed values map a sensor range of 0 to 1 onto a signal of 0 to 1. Such a line has slope 1
// and offset 0, matching the A and B that setFixedRanges shows.
constexpr std::array<RangeColumn, 4> rangeColumns{{
    {{480, 75}, "txtSensorAnfang", &DacBlock::DAC_Range_1, 0, "Label5", "Anfang"},
    {{557, 75}, "txtSensorEnde", &DacBlock::DAC_Range_2, 1, "Label6", "Ende"},
    {{636, 75}, "txtSignalAnfang", &DacBlock::DAC_Range_3, 0, "Label8", "Anfang"},
    {{713, 101}, "txtSignalEnde", &DacBlock::DAC_Range_4, 1, "Label9", "Ende"},
}};

// Rows are 27 apart and row 0 starts at 96, so row 1 lies at 123, and row -1, used for the
// headings, at 69. The control comes back in its own type, so calls can be chained.
template <typename C>
C& inCell(C& control, Column column, int row) {
    return control.at(column.x, 96 + 27 * row, column.width, 21);
}

} // namespace

TMDAC::TMDAC(Form& host, PortSetter setPorts) : Page(host, "TMDAC"), setPorts_(std::move(setPorts)) {
    setHelpContext(1106);
    iconButton("cmdErase", "clear")
        .at(874, 494, 80, 46)
        .tooltip("TT_Erase_DAC", "Alle  DAC Einstellungen löschen")
        .onClicked([this] { erase(); });
    iconButton("cmdABWert", "calculate")
        .at(874, 317, 80, 46)
        .tooltip("TT_AB_Wert", "A und B- Werte errechnen")
        .onClicked([this] { calculate(); });

    active_ = &block_.bind(checkBox("chkDAC", "DAC aktiv").at(16, 12, 100, 23), &DacBlock::DAC_Option);
    // `mode_` is set only on the next line, but the handler does not need it before a click. With
    // no mode selected, `max` raises the index to Standard, so the ports get a valid mode.
    active_->onClicked([this] { setPorts_(active_->isChecked(), std::max<int>(mode_->index(), DacMode::Standard)); });
    mode_ = &block_.bind(list("cboDACMode").at(128, 12, 169, 21), &DacBlock::DAC_Mode);
    mode_->items({"DAC  Standard", "DAC  COM6"}).withoutSelectionStores(NoSelection);
    mode_->onClosedUp([this] { modeListClosed(); }).setAvailable(ExtDacEnabled);

    for (int row = 0; row < dacRowCount; ++row)
        declareRow(row);
    for (int row = 0; row < dacRowCount; ++row)
        declareRowLabels(row);
    declareHeadings();
}

void TMDAC::declareRow(int row) {
    // Binds a list to the entry of this row in a field that has one value per DAC.
    const auto boundList = [this, row](const char* name, Column column, auto field) {
        return &block_.bind(inCell(list(indexed(name, row)), column, row), field, row);
    };
    Row& controls = rows_[row];
    controls.sensor = boundList("cboSensor", sensorColumn, &DacBlock::DAC_Channel);
    // The station is fetched anew on each choice, as the answer depends on how its channels are
    // set up at that moment.
    channelLists_.add(*controls.sensor).onChosen([this, row] { offerDataTypes(row, Record_Buffer_Station.fetch()); });
    controls.dataType = boundList("cboDatenart", dataTypeColumn, &DacBlock::DAC_Data_Type);
    controls.dataType->items(C_DatenArt).withoutSelectionStores(NoSelection);
    controls.outputKind = boundList("cboAusgabeart", outputKindColumn, &DacBlock::DAC_Output_Code);
    // Rows of the three-voltage group show other texts for the same codes, so both text lists must
    // match C_DAC_Ausgabeart_Code in length and order.
    controls.outputKind->setItems(isThreeVoltageRow(row) ? C_DAC_Ausgabeart_Text_57 : C_DAC_Ausgabeart_Text,
                                  {C_DAC_Ausgabeart_Code.begin(), C_DAC_Ausgabeart_Code.end()});
    controls.outputKind->unknownSelectsFirst().onChosen([this, row] { outputKindChosen(row); });

    for (std::size_t index = 0; index < rangeColumns.size(); ++index) {
        const RangeColumn& column = rangeColumns[index];
        // Only the last range field of the last row gets the wider mask. Comparing addresses works
        // because `column` refers to the array element and is not a copy.
        const bool isLast = row == dacRowCount - 1 && &column == &rangeColumns.back();
        auto& field = numberField(indexed(column.name, row), isLast ? lastRangeMask : rangeMask);
        controls.ranges[index] = &block_.bind(inCell(field, column.place, row), column.field, row);
    }
}

void TMDAC::declareRowLabels(int row) {
    auto& number = inCell(fixedLabel(indexed("lblDACNr", row), QString::number(row + 1)), numberColumn, row).centered();
    if (isThreeVoltageRow(row))
        number.background(green).color(white);
    // A and B are plain displays without a binding, so they are never read back from the page.
    rows_[row].a = &inCell(display(indexed("lblAWert", row)), aColumn, row).rightAligned();
    rows_[row].b = &inCell(display(indexed("lblBWert", row)), bColumn, row).rightAligned();
}

void TMDAC::declareHeadings() {
    const auto heading = [this](const char* key, const char* german, Column column) {
        inCell(label(key, german), column, -1);
    };
    heading("Label1", "DAC ", numberColumn);
    heading("Label2", "Sensor", sensorColumn);
    heading("Label3", "Datenart", dataTypeColumn);
    heading("Label4", "Ausgabeart", outputKindColumn);
    for (const RangeColumn& column : rangeColumns)
        heading(column.headingKey, column.heading, column.place);
    heading("Label11", "A-Wert", aColumn);
    heading("Label12", "B-Wert", bColumn);
    label("Label7", "Sensor Messbereich:").at(rangeColumns[0].place.x, 48, 134, 20);
    label("Label10", "Ausgang Signal:").at(rangeColumns[2].place.x, 48, 134, 20);
}

// The channel lists are refilled before the record is shown, so that a stored channel can be found
// in them. Data types and locks come afterwards, because they depend on the sensor and output kind
// now selected in each row.
void TMDAC::Show_DAC_Page() {
    const Station_Record station = Record_Buffer_Station.fetch();
    const DacBlock& block = station.DAC_Block;
    channelLists_.refill(station);
    block_.showRecord(block);
    for (int row = 0; row < dacRowCount; ++row) {
        offerDataTypes(row, station);
        lockFixedRanges(row);
        showCoefficients(row, block.DAC_A[row], block.DAC_B[row], shownDecimals);
    }
}

// The block is emptied first, so fields without a control do not keep old values. completeDacBlock
// has to come last, since it works on what the controls have delivered.
void TMDAC::Read_Tem_DAC() const {
    Record_Buffer_Station.change([this](Station_Record& station) {
        station.DAC_Block = {};
        block_.readRecord(station.DAC_Block);
        completeDacBlock(station);
    });
}

void TMDAC::offerDataTypes(int row, const Station_Record& station) {
    const bool hasAverages = isWindAverageChannel(station, rows_[row].sensor->index());
    rows_[row].dataType->replaceItems(hasAverages ? C_DatenArt_W : C_DatenArt);
}

// Locks or frees all four fields of the row but leaves their numbers alone.
void TMDAC::lockFixedRanges(int row) {
    for (NumberField* field : rows_[row].ranges)
        field->setEnabled(!hasFixedRanges(rows_[row].outputKind->index()));
}

void TMDAC::showCoefficients(int row, double a, double b, int decimals) {
    rows_[row].a->setNumber(a, decimals);
    rows_[row].b->setNumber(b, decimals);
}

void TMDAC::setFixedRanges(int row) {
    for (std::size_t index = 0; index < rangeColumns.size(); ++index)
        rows_[row].ranges[index]->setValue(rangeColumns[index].fixedValue);
    showCoefficients(row, 1, 0, shownDecimals);
}

// A kind with fixed ranges overwrites the row's four numbers; changing back to a free kind unlocks
// them with those fixed numbers still in place. If the kind takes the three-voltage rows, sensor,
// data type and kind are copied to each row of the group and their ranges are fixed as well.
void TMDAC::outputKindChosen(int row) {
    const Row& chosen = rows_[row];
    const int kind = chosen.outputKind->index();
    lockFixedRanges(row);
    if (hasFixedRanges(kind))
        setFixedRanges(row);
    if (!takesThreeVoltageRows(row, kind))
        return;
    // The chosen row may itself be in the group; it is then given its own selections again, which
    // changes nothing.
    for (const int partner : threeVoltageRows) {
        rows_[partner].sensor->select(chosen.sensor->index());
        rows_[partner].dataType->select(chosen.dataType->index());
        rows_[partner].outputKind->select(kind);
        lockFixedRanges(partner);
        setFixedRanges(partner);
    }
}

// While the outputs are off, a new mode does not touch the ports; the handler of the check box
// passes it on when they are switched on.
void TMDAC::modeListClosed() {
    if (active_->isChecked() && mode_->index() != NoSelection)
        setPorts_(true, mode_->index());
}

// Works on a block of its own, filled from the controls as they stand, so the user can see A and B
// for unsaved ranges while the station record stays unchanged.
void TMDAC::calculate() {
    DacBlock block;
    block_.readRecord(block);
    deriveDacOutputs(block, OperatingMode::Standard1Hz); // A and B are the same in every mode
    for (int row = 0; row < dacRowCount; ++row)
        showCoefficients(row, block.DAC_A[row], block.DAC_B[row], calculatedDecimals);
}

// Any answer but Yes leaves everything as it was. The record is reset first, because Show_DAC_Page
// fetches it again to refresh the controls; then the ports are freed.
void TMDAC::erase() {
    if (Msg_Ask_Erase_DAC(this) != Answer::Yes)
        return;
    Record_Buffer_Station.change([](Station_Record& station) { Init_DAC_Record(station.DAC_Block); });
    Show_DAC_Page();
    setPorts_(false, DacMode::Standard);
}

} // namespace keldra
