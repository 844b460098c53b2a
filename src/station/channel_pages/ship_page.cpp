/*
 * Lays out the page of ship settings and moves them between its controls and the `Ship_Block` of
 * the current station. Most controls are tied to a field through `block_`, so one call shows or
 * reads them all; time base and switching threshold need conversions of their own. The lists that
 * offer channels are also collected in `channelLists_` and must be refilled before a record is
 * shown. The function list decides whether the rows for a second wind sensor can be used. Reading
 * replaces the whole block, so the page has to show the current station first.
 */
#include "station/channel_pages/ship_page.h"

#include "model/codes.h"
#include "model/keepers.h"
#include "shell/messages.h"

#include <ranges>

namespace keldra {
namespace {

// One row of the page: the field that its list is bound to, and the label beside it. The label
// identifiers do not follow the row order, so they are stored here, while those of the lists are
// counted up from the row number.
struct ChannelSetting {
    Int32 ShipBlock::*field;
    const char* key;
    const char* german;
    int labelId;
    // Such a row is hidden and set back to its first entry while the function is one sensor.
    bool needsTwoSensors = false;
};

constexpr std::array<ChannelSetting, 3> vesselChannels{{
    {&ShipBlock::Ship_Heading, "Label8", "Verssel Heading", 1034},
    {&ShipBlock::Ship_Course, "Label9", "Verssel  Course", 1036},
    {&ShipBlock::Ship_Speed, "Label10", "Verssel Speed", 1035},
}};

// The order fixes the identifiers of the lists: the eight rows take 1016 to 1023, and 1024 already
// belongs to the check box for the clock. A further row here would collide with it.
constexpr std::array<ChannelSetting, 8> windChannels{{
    {&ShipBlock::Ship_PT_Direction, "Label3", "PT Windrichtung", 1043},
    {&ShipBlock::Ship_PT_Speed, "Label4_0", "PT Windgeschwindigkeit", 1042},
    {&ShipBlock::Ship_STB_Direction, "Label5", "STB Windrichtung", 1039, true},
    {&ShipBlock::Ship_STB_Speed, "Label4_1", "STB Windgeschwindigkeit", 1038, true},
    {&ShipBlock::Ship_PTSTB_Direction, "Label6", "PT/STB Windrichtung", 1041, true},
    {&ShipBlock::Ship_PTSTB_Speed, "Label7_0", "PT/STB Windgeschwindigkeit", 1040, true},
    {&ShipBlock::Ship_True_Direction, "Label12", "True Wind        Windrichtung", 1031},
    {&ShipBlock::Ship_True_Speed, "Label7_1", "True Wind        Windgeschwindigkeit", 1033},
}};

constexpr int smallestCount = 2;
constexpr int largestCount = 20;
constexpr int thresholdCount = 16;
constexpr double smallestThreshold = 0.5;
// Single precision, as in stored stations and loggers: any other step would change their check values.
constexpr double thresholdStep = 0.1F;

// Index 0 gives 0.5 knots, index 3 gives 0.8, and the last index, 15, gives 2.0, each but the
// first with the tiny excess of the single-precision step.
double thresholdAt(int index) {
    return index * thresholdStep + smallestThreshold;
}

// The inverse of `thresholdAt`. It has to round, not truncate: exactly 0.8 knots gives a quotient
// just below 3, because the step is slightly more than 0.1.
int indexOfThreshold(double knots) {
    return roundToInt32((knots - smallestThreshold) / thresholdStep);
}

QStringList thresholdTexts() {
    QStringList texts;
    for (int index = 0; index < thresholdCount; ++index)
        texts << formatFixed(thresholdAt(index), 1);
    return texts;
}

// The position in the list matters. "Class A" to "Class D" stand at 1 to 6, the nine fillers at 7
// to 15, and so "Class E" at 16; removing a filler would shift it.
QStringList shipTypes() {
    constexpr int unassignedTypes = 9;
    return QStringList{noEntryName, "Class A", "Class B", "PV with Mast", "PV witout Mast", "Class C", "Class D"}
           << QStringList(unassignedTypes, "N/A") << "Class E";
}

} // namespace

TMSCHIFF::TMSCHIFF(Form& host) : Page(host, "TMSCHIFF", "TMSchiff") {
    setHelpContext(1108);
    declareVaneAndTimeBase();
    declareBoardComputers();
    declareWindSensors();
    auto& setClock = checkBox("chkZDA2RTC", "RTC mit ZDA  einstellen").id(1024).font(9).at(604, 38, 174, 20);
    block_.bind(setClock, &ShipBlock::Ship_ZDA_Clock);
    declareWindProcessing();
    declareWindCorrection();

    iconButton("cmdErase", "clear")
        .id(1030)
        .at(887, 522, 80, 46)
        .tooltip("TT_Erase_Ship", "Alle Schiffseinstellungen löschen")
        .onClicked([this] {
            if (Msg_Ask_Erase_Ship(this) == Answer::Yes)
                Erase_Ship_Data();
        });
    standardNotice_ = &caption("lblInfo", "Betriebsart Standard:   Diese Maske ist deaktiviert !", 1049);
    standardNotice_->at(20, 536, 827, 20).font(10, Weight::Bold).centered().hidden();
    standardNotice_->color({255, 255, 0}).background({255, 0, 0});
}

void TMSCHIFF::declareVaneAndTimeBase() {
    auto& rotation = checkBox("CHKWINDFAHNE", "Windfahne  WV40, WV41 etc. 4 Hz    Rotation erkennen");
    block_.bind(rotation.font(9).at(604, 65, 360, 20), &ShipBlock::Ship_Vane_Rotation);

    auto& timeBase = radioGroup();
    timeBase.fixedOption("OPTRTC(0)", "UTC").font(9).at(782, 38, 52, 20);
    timeBase.option("OPTRTC_1", "Lokale Zeit").named("OPTRTC(1)").font(9).at(847, 38, 103, 20);
    timeBase.select(0);
    // Any value other than 0 selects the second option, local time. Reading stores the index, so a
    // stored 5 would come back as 1.
    block_.onShow([&timeBase](const ShipBlock& ship) { timeBase.select(ship.Ship_Local_Time != 0); });
    block_.onRead([&timeBase](ShipBlock& ship) { ship.Ship_Local_Time = timeBase.index(); });

    frame("FRAME2", " Sonderfunktionen ").id(1007).font(9).at(584, 10, 385, 463);
}

void TMSCHIFF::declareBoardComputers() {
    frame("FRAME1", "Bordrechner").id(1046).at(15, 10, 558, 197);
    block_.bind(checkBox("chkBRaktiv", "Bordrechner aktiv").id(1008).at(31, 38, 225, 20),
                &ShipBlock::Ship_Computer_Active);
    block_.bind(checkBox("chkBordrechner", "Redundanter Bordrechner").id(1009).at(31, 65, 225, 20),
                &ShipBlock::Ship_Redundant);

    const QStringList ports{noEntryName, "COM1:", "COM2:", "COM3:", "COM4:", "COM5:"};
    caption("Label1", "Hauptrechner:", 1045).at(31, 94, 140, 21);
    choice("cboBRPort(0)", 1010, &ShipBlock::Ship_Main_Port).items(ports).at(178, 94, 82, 21);
    caption("Label2", "Rechner 2:", 1044).at(337, 94, 125, 21);
    choice("cboBRPort(1)", 1011, &ShipBlock::Ship_Second_Port).items(ports).at(472, 94, 82, 21);

    for (int row = 0; const ChannelSetting& setting : vesselChannels) {
        const int y = 123 + 26 * row;
        caption(setting.key, setting.german, setting.labelId).at(31, y, 226, 21);
        // The list gets two ties: `choice` binds it to its field, and `channelLists_` supplies its
        // entries. Without the second it would have no channels to offer.
        channelLists_.add(choice(indexed("cboVessel", row), 1012 + row, setting.field).at(270, y, 284, 21));
        ++row;
    }
}

void TMSCHIFF::declareWindSensors() {
    frame("FRAME3", "Backbord-/Steuerbord    /  True Wind").id(1037).at(15, 218, 558, 255);
    caption("Label11", "Funktionsart:", 1032).at(31, 245, 226, 21);
    auto& function = choice("cboFunktion", 1015, &ShipBlock::Ship_Function).items({"1   Sensor", "2   Sensor"});
    // Applies the choice as soon as the user closes the list. `Show_Ship_Page` makes the same call
    // itself when a record brings a new function.
    function.at(270, 245, 284, 21).onClosedUp([this, &function] { SetShipFunktion(function.index()); });

    for (int row = 0; const ChannelSetting& setting : windChannels) {
        const int y = 269 + 24 * row;
        auto& label = caption(setting.key, setting.german, setting.labelId).at(31, y, 226, 21);
        auto& channels = choice(indexed("cboWindSensor", row), 1016 + row, setting.field).at(270, y, 284, 21);
        channelLists_.add(channels);
        if (setting.needsTwoSensors)
            twoSensorRows_.push_back({label, channels});
        ++row;
    }
}

void TMSCHIFF::declareWindProcessing() {
    frame("FRAME5", "Windaufbereitung PT STB").id(1003).at(604, 123, 350, 118);
    const auto setting = [this](int row, const char* german) -> List& {
        const int y = 153 + 27 * row;
        caption("Label0_" + QString::number(row), german, 1004 + row).at(614, y, 216, 21);
        return list(indexed("cboPTSTB", row)).id(1025 + row).at(834, y, 60, 21);
    };
    // The upper end of `iota` is exclusive, hence the added 1: the entries run from 2 to 20. As
    // index 0 stands for 2, the value for a missing selection is shifted by the same 2.
    const auto count = [this](List& counts, Int32 ShipBlock::*field) {
        counts.values(std::views::iota(smallestCount, largestCount + 1));
        block_.bind(counts.withoutSelectionStores(smallestCount + NoSelection), field);
    };
    count(setting(0, "Glättung (Anzahl Elemente): "), &ShipBlock::Ship_Smoothing);
    count(setting(1, "Umschalten nach ...  Anforderungen:"), &ShipBlock::Ship_Switch_Requests);

    // Not bound like the two counts above, because the record holds knots and not a list position;
    // the two handlers convert in either direction.
    auto& knots = setting(2, "Schaltschwelle (kt)").items(thresholdTexts());
    block_.onShow([&knots](const ShipBlock& ship) { knots.select(indexOfThreshold(ship.Ship_Switch_Threshold)); });
    block_.onRead([&knots](ShipBlock& ship) { ship.Ship_Switch_Threshold = thresholdAt(knots.index()); });
}

void TMSCHIFF::declareWindCorrection() {
    frame("FRAME4", " Wind-Korrektur-Modell").id(1048).at(604, 252, 350, 212);
    block_.bind(checkBox("chkDS", "Wind-Korrektur-Model  aktiv").id(1028).at(614, 279, 240, 20),
                &ShipBlock::Ship_Correction_Active);
    caption("Label16", "Schiffstyp:", 1047).at(614, 305, 80, 21);
    choice("cboSchiffstyp", 1029, &ShipBlock::Ship_Type).items(shipTypes()).at(700, 305, 194, 21);
}

/// The key "Label4_1" belongs to the label "Label4(1)".
Label& TMSCHIFF::caption(const QString& key, const QString& german, int identifier) {
    // A key without an underscore, such as "Label16", gives a single part and serves as the name
    // unchanged. "Label0_2" gives the name that `indexed` forms from "Label0" and 2.
    const QStringList parts = key.split(u'_');
    return label(key, german).named(parts.size() == 1 ? key : indexed(parts[0], parts[1].toInt())).id(identifier);
}

List& TMSCHIFF::choice(const QString& name, int identifier, Int32 ShipBlock::*field) {
    return block_.bind(list(name).id(identifier).withoutSelectionStores(NoSelection), field);
}

// Expects a `ShipFunction` value; with any other number, such as a list without a selection may
// give, the rows stay as they are.
void TMSCHIFF::SetShipFunktion(int function) {
    const bool twoSensors = function == ShipFunction::TwoSensors;
    if (!twoSensors && function != ShipFunction::OneSensor)
        return;
    for (const Row& row : twoSensorRows_) {
        // The choices are dropped, not just hidden: going from two sensors to one and back leaves
        // these lists on their first entry.
        if (!twoSensors)
            row.list.select(0);
        row.label.setVisible(twoSensors);
        row.list.setAvailable(twoSensors);
    }
}

void TMSCHIFF::Show_Ship_Page() {
    const Station_Record station = Record_Buffer_Station.fetch();
    // The order counts. The lists need their entries before `showRecord` can select the stored
    // channels, and `SetShipFunktion` comes last because it may override those selections.
    channelLists_.refill(station);
    block_.showRecord(station.Ship_Block);
    SetShipFunktion(station.Ship_Block.Ship_Function);
}

void TMSCHIFF::Read_Tem_Schiff() const {
    Record_Buffer_Station.change([this](Station_Record& station) {
        // Clears the block first, so that no old value survives in a field that `readRecord` does
        // not write.
        station.Ship_Block = {};
        block_.readRecord(station.Ship_Block);
    });
}

void TMSCHIFF::Erase_Ship_Data() {
    Record_Buffer_Station.change([](Station_Record& station) { Init_Schiff_Record(station.Ship_Block); });
    // Without this the controls would still hold the old settings, and the next `Read_Tem_Schiff`
    // would write them back.
    Show_Ship_Page();
}

} // namespace keldra
