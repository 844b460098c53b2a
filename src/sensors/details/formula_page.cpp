/*
 * Shows and reads the settings of a virtual channel: its texts, sensor type and processing, and
 * the inputs, constants and text of its formula. The constructor declares every control once and
 * connects it with its part of the station record. Whenever a record is shown,
 * `Switch_Typ_Virtuell` looks up the layout for the channel's formula and arranges the same
 * controls for it. No control here changes the formula code itself.
 */
#include "sensors/details/formula_page.h"

#include "model/channel_texts.h"
#include "model/vocabulary.h"
#include "sensors/sensor_fields.h"
#include "shell/language.h"

#include <ranges>

namespace keldra {
namespace {

constexpr char section[] = "TMVIRTUELL";
// The five inputs have the captions "Label8" to "Label12" and the constants "Label13" to
// "Label17". "Label18" is the caption of the formula, so neither group can grow without new
// numbers.
constexpr int firstInputLabel = 8;
constexpr int firstConstantLabel = 13;
/// The constant of the horizontal visibility, which the user cannot change.
constexpr char fixedLightIntensity[] = "1000.0";

// Input and constant of the same index share a row: index 0 is at 164, index 1 at 195 and index 4
// at 288.
int rowY(int index) {
    return 164 + 31 * index;
}

QString labelKey(int number) {
    return "Label" + QString::number(number);
}

// A caption is looked up by the number of its enumerator, so `StationHeight` shows row 8 of
// `C_SenText`. `Numbered` has no row there and takes the text that the caller passes.
void showCaption(Label& label, FormulaCaption caption, const QString& numbered) {
    label.setVisible(caption != FormulaCaption::None);
    label.setText(caption == FormulaCaption::Numbered ? numbered : C_SenText.value(static_cast<int>(caption)));
}

} // namespace

TCSVIRTUELL::TCSVIRTUELL(Form& host, int slot) : RecordPage(host, "TCSVIRTUELL", section), slot_(slot) {
    declareChannel();
    declareSwitchingOutput();
    for (int index = 0; index < formulaInputCount; ++index)
        declareInput(index);
    for (int index = 0; index < formulaInputCount; ++index)
        declareConstant(index);
    declareFormula();

    // This is registered after the fields' own handlers. For the horizontal visibility it replaces
    // the text of the first constant, which would be lost if the stored constant were shown later.
    onShow([this](const Station_Record& station) { Switch_Typ_Virtuell(station.Kanal_Formula[slot_].Formula_Code); });
}

void TCSVIRTUELL::declareChannel() {
    constexpr int x = 163;
    const auto caption = [this](const char* key, const char* german, int identifier, int y) {
        label(key, german).id(identifier).at(14, y, 140, 21);
    };
    caption("Label1", "Bezeichnung:", 1030, 6);
    bind(edit("TXTBEZEICHNUNG").id(1004).maxTyped(32).trimOnShow().selectOnFocus().at(x, 6, 330, 21),
         &Station_Record::Kanal_Description, slot_);
    caption("Label3", "Einheit:", 1003, 33);
    bind(edit("TXTEINHEIT").id(1009).maxTyped(6).trimOnShow().selectOnFocus().at(x, 33, 80, 21),
         &Station_Record::Kanal_Unit, slot_);
    label("Label19", "Achtung!  Eingeschränkter Zeichensatz!").id(1023).at(253, 33, 264, 21);
    caption("Label4", "Dezimalstellen:", 1014, 60);
    bind(list("CBODEZIMAL").id(1015).items(decimalPlacesTexts()).at(x, 60, 80, 21), &Station_Record::Kanal_Decimals,
         slot_);
    caption("Label5", "Sensortyp:", 1001, 87);
    sensorType_ = &withSensorTypes(list("CBOSENSORTYP")).id(1017).at(x, 87, 240, 21);
    bind(*sensorType_, &Station_Record::Kanal_Sensor_Type, slot_);
    caption("Label6", "Messwertverarbeitung:", 1027, 114);
    processing_ = &list("CBOVERARBEITUNG").id(1002).items(processingTexts(Processing::StandardDeviation));
    bind(processing_->at(x, 114, 330, 21), &Station_Record::Kanal_Processing, slot_);
}

/// It takes the place and the field of the first input.
void TCSVIRTUELL::declareSwitchingOutput() {
    switchingOutput_ = &list("CBOSCHALTAUSGANG").id(1034).at(163, rowY(0), 240, 21).hidden();
    switchingOutput_->setItems(List::numberTexts(std::views::iota(1, switchingChannelCount + 1)));
    onShow([this](const Station_Record& station) {
        const int output = station.Kanal_Formula[slot_].Formula_Input[0];
        // The stored number counts from 0 and the entries from 1, so 0 selects "1". The same field
        // holds a channel number for other formulas; one that is too large for this list selects
        // the first entry.
        switchingOutput_->select(output < switchingChannelCount ? output : 0);
    });
}

void TCSVIRTUELL::declareInput(int index) {
    constexpr std::array captionIds{1022, 1007, 1008, 1005, 1006};
    constexpr std::array listIds{1000, 1021, 1018, 1019, 1024};
    auto& caption = label(labelKey(firstInputLabel + index), QString("Sensor  #%1 :").arg(index));
    auto& channel = list(indexed("CBOSENSOR", index)).id(listIds[index]).at(163, rowY(index), 240, 21);
    inputs_.push_back({caption.id(captionIds[index]).at(19, rowY(index), 140, 21), channel});

    // The list ends before the channel itself: in slot 3 it has four entries, one for no channel
    // and the channels 1 to 3. The index of an entry is thus the number that is stored. The
    // entries depend on the station, so they are set again each time, and before the binding below
    // selects one.
    onShow([this, &channel](const Station_Record& station) {
        channel.setItems(channelEntries(station).first(1 + slot_));
    });
    bind(channel, &Station_Record::Kanal_Formula, slot_, &ChannelFormula::Formula_Input, index);
}

void TCSVIRTUELL::declareConstant(int index) {
    constexpr std::array captionIds{1033, 1025, 1031, 1032, 1026};
    constexpr std::array fieldIds{1016, 1011, 1010, 1013, 1012};
    // The constants continue the numbers of the inputs: after "#0" to "#4", the first constant is
    // "#5".
    auto& caption =
        label(labelKey(firstConstantLabel + index), QString("Konstante  #%1 :").arg(formulaInputCount + index));
    auto& number = edit(indexed("TXTKONSTANTE", index)).id(fieldIds[index]).at(540, rowY(index), 106, 21);
    number.selectOnFocus().focusColor(focusedNumberColor);
    caption.id(captionIds[index]).at(412, rowY(index), 126, 21);
    // The text of the caption is kept because `showCaption` overwrites it for other formulas, and
    // a free formula needs it again.
    constants_.push_back({caption, DecimalEdit(number), caption.text()});

    // The handlers look up the constant by its index. A reference to the element could dangle,
    // since `constants_` grows with the next call.
    onShow([this, index](const Station_Record& station) {
        constants_[index].number.setValue(station.Kanal_Formula[slot_].Formula_Constant[index]);
    });
    onRead([this, index](Station_Record& station) {
        station.Kanal_Formula[slot_].Formula_Constant[index] = constants_[index].number.value();
    });
}

void TCSVIRTUELL::declareFormula() {
    frame("Frame1", "Formel-Daten").id(1028).at(5, 142, 650, 235);
    formulaCaption_ = &label("Label18", "Freie Formel:").id(1029).at(19, 323, 140, 20);
    formula_ = &edit("TXTFORMEL").id(1020).maxTyped(112).trimOnShow().unselectedOnEntry().at(19, 346, 627, 21);
    bind(*formula_, &Station_Record::Kanal_Formula, slot_, &ChannelFormula::Formula_Text);

    // The first input list is bound to the same field. This handler is registered after it, so
    // that the chosen output is what remains for this formula.
    onRead([this](Station_Record& station) {
        ChannelFormula& formula = station.Kanal_Formula[slot_];
        if (formula.Formula_Code == Formula::SwitchingOutputState)
            readField(*switchingOutput_, formula.Formula_Input[0]);
    });
}

void TCSVIRTUELL::Switch_Typ_Virtuell(std::int32_t Typ_Virtuell) {
    const FormulaLayout* layout = formulaLayout(Typ_Virtuell);
    switchingOutput_->setAvailable(Typ_Virtuell == Formula::SwitchingOutputState);
    for (List* list : {sensorType_, processing_})
        list->setEnabled(layout && layout->typeAndProcessing == TypeAndProcessing::Free);
    // For a code without a layout, the inputs, constants and formula stay as they were last
    // arranged.
    if (!layout)
        return;
    arrangeInputs(*layout);
    arrangeConstants(*layout);
    arrangeFormula(layout->formulaField);
}

void TCSVIRTUELL::arrangeInputs(const FormulaLayout& layout) {
    for (int index = 0; index < formulaInputCount; ++index) {
        const bool used = isIndexOf(layout.inputs, index);
        // The switching output keeps the caption of the first input, but its own list takes the
        // place of the channel list.
        inputs_[index].channel.setAvailable(used && layout.code != Formula::SwitchingOutputState);
        showCaption(inputs_[index].caption, used ? layout.inputs[index].caption : FormulaCaption::None,
                    messageText(section, labelKey(firstInputLabel + index), QString("Sensor #%1").arg(index)));
    }
}

void TCSVIRTUELL::arrangeConstants(const FormulaLayout& layout) {
    for (int index = 0; index < formulaInputCount; ++index) {
        const Constant& constant = constants_[index];
        // An entry `None` is not the same as no entry: its field is available and only the caption
        // is hidden.
        const auto caption = entryAt(layout.constants, index);
        constant.number.edit().setAvailable(caption.has_value());
        showCaption(constant.caption, caption.value_or(FormulaCaption::None), constant.numberedCaption);
    }
    // The text goes straight into the field and not through `DecimalEdit::setValue`. It therefore
    // differs from the text shown last, "1000.000000" for instance, and reading the page gives
    // 1000 instead of the constant stored before.
    if (layout.code == Formula::HorizontalVisibility)
        constants_.front().number.edit().disabled().setText(fixedLightIntensity);
}

void TCSVIRTUELL::arrangeFormula(FormulaField field) {
    formulaCaption_->setVisible(field == FormulaField::Shown);
    // Only the field is greyed here, without being shown or hidden; its caption is already gone.
    if (field == FormulaField::Disabled)
        formula_->setEnabled(false);
    else
        formula_->setAvailable(field == FormulaField::Shown);
}

} // namespace keldra
