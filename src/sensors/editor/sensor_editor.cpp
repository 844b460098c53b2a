/*
 * Runs the modal editor for sensor definitions. The window lays out its controls and binds them to
 * record fields, while the base LibraryEditor handles choosing, saving, copying and erasing and
 * calls back to show, read and check a record. One input page exists per channel kind, and the
 * chosen kind decides which page is visible and which processing texts are offered. On reading,
 * the form's fields come first, then those of the matching page, and completeSensor finishes the
 * record.
 */
#include "sensors/editor/sensor_editor.h"

#include "model/codes.h"
#include "model/vocabulary.h"
#include "sensors/editor/protocol_pages.h"
#include "sensors/editor/scaling_pages.h"
#include "sensors/editor/sensor_rules.h"
#include "sensors/editor/virtual_page.h"
#include "sensors/library/library_editor.h"
#include "sensors/sensor_fields.h"

namespace keldra {
namespace {

using S = Sensor_Record;

// The list position is the percentage itself: entry 75 reads " 75%", and the 101 entries run from
// 0 to 100.
QStringList percentages() {
    QStringList texts;
    for (int percent = 0; percent <= 100; ++percent)
        texts << u' ' + QString::number(percent) + u'%';
    return texts;
}

/// What the pages of the other channel kinds show, ready for a change of kind.
Sensor_Record pageDefaults() {
    auto sensor = defaultDefinition<Sensor_Record>();
    sensor.Sensor_MB_Function = 1;
    return sensor;
}

class KPSENSOR final : public LibraryEditor<Sensor_Record> {
public:
    explicit KPSENSOR(Owner owner);

private:
    void Show_Data(const Sensor_Record& sensor) override;
    std::optional<Sensor_Record> Read_Data(const Sensor_Record& shown) const override;
    bool maySave(const Sensor_Record& sensor) const override;
    void newRecordAbandoned() override { showDefaults(); }

    void declareServiceFields();
    void declareInformation();
    void declareInputPages();
    void declareLimits();
    void declareProcessing();
    void declareBucketFactor();

    void SetSensorPage(int kind);
    void Set_Verarbeitung(int kind);

    /// By channel kind.
    std::vector<std::unique_ptr<InputPage>> inputPages_;
    // Null until declareProcessing has run, which comes after declareInputPages. The lambdas made
    // there reach the list through this and must not be called earlier.
    List* processing_ = nullptr;
};

KPSENSOR::KPSENSOR(Owner owner) : LibraryEditor(owner, "KPSENSOR", "Sensordefinition", "CBSENSOR") {
    setSize(838, 698);
    scrollOnlyBelow(80); // the tool bar and the choice of sensor stay in view
    label("Label1", "Sensor:").at(15, 54, 100, 21);
    names_.at(121, 54, 380, 21);
    TXTNAME.at(121, 54, 380, 21);
    CHKWLMASTER.at(701, 54, 128, 21);
    LBLNEU.at(511, 52, 108, 26);
    LBLSAVE.at(415, 8, 260, 32);

    declareServiceFields();
    declareInformation();
    declareInputPages();
    declareLimits();
    declareProcessing();
}

void KPSENSOR::declareServiceFields() {
    auto& makerOnly = fixedCheckBox("CHKKELDRAONLY", "KELDRA Only").at(701, 26, 128, 21);
    // Only the value 1 ticks the box; any other value shows it as clear.
    onShow([&makerOnly](const S& sensor) { makerOnly.setChecked(sensor.Sensor_Maker_Only == 1); });
    onRead([&makerOnly](S& sensor) { readField(makerOnly, sensor.Sensor_Maker_Only); });
    makerOnly.setAvailable(ExtendedMode);

    fixedLabel("LABELTOLERANZ", "Schwankungsbreite in Bit.  0= 512 Bit.   Werte > 512   erhöhen die Toleranz.  "
                                "3fach Poti 2048")
        .wrapped()
        .at(535, 96, 200, 48)
        .setVisible(ExtendedMode);
    // bindLockable is not needed: the field is offered in the extended mode only, and isLocked is
    // false for every definition there.
    bind(edit("TXTTOLERANZ").digitsOnly().maxTyped(9).at(741, 101, 80, 21), &S::Sensor_Tolerance_Bits)
        .setAvailable(ExtendedMode);
}

void KPSENSOR::declareInformation() {
    frame("Frame2", "Informationen").at(7, 81, 822, 124);
    const auto warnOfCharacterSet = [this](const QString& name, int x, int y) {
        label("Label19", "Achtung!  Eingeschränkter Zeichensatz!").named(name).at(x, y, 215, 21);
    };

    label("Label2", "Bezeichnung:").at(15, 101, 104, 21);
    bindLockable(edit("TXTBEZEICHNUNG").maxTyped(32).trimmed().at(121, 101, 380, 21), &S::Sensor_Description);

    label("Label3", "Kurzbezeichnung:").at(15, 126, 104, 21);
    bindLockable(edit("TXTKURZBEZEICHNUNG").filter(shortNameFilter).maxTyped(16).trimmed().at(121, 126, 188, 21),
                 &S::Sensor_Short_Name);
    warnOfCharacterSet("LABEL19", 315, 126);

    label("Label4", "Einheit:").at(15, 151, 104, 21);
    bindLockable(edit("TXTEINHEIT").filter(unitFilter).maxTyped(6).trimmed().at(121, 151, 80, 21), &S::Sensor_Unit);
    warnOfCharacterSet("LABEL19B", 207, 151);

    label("Label33", "Einheit (nur Wind)").at(439, 151, 134, 21);
    bindLockable(list("CBWINDEINHEIT").at(577, 151, 244, 21), &S::Sensor_Wind_Unit)
        .items(C_Einheit_WG.first(WindUnit::KilometresPerHour + 1));

    label("Label5", "Dezimalstellen:").at(15, 176, 104, 21);
    bindLockable(list("CBDEZIMALSTELLEN").items(decimalPlacesTexts()).at(121, 176, 80, 21), &S::Sensor_Decimals);

    label("Label25", "Sensordokument (pdf):").at(439, 176, 134, 21);
    bindLockable(edit("TXTSENSORDOKUMENT").upperCase().maxTyped(20).at(577, 176, 244, 21), &S::Sensor_Document);
}

void KPSENSOR::declareInputPages() {
    fixedFrame("FRAMEPAGE").at(7, 203, 822, 301);
    label("Label7", "Kanaltyp:").font(9).at(15, 221, 104, 21);
    // The position in this list serves as the channel kind and as the index of the input page, so
    // SDI-12 keeps its entry although it is not offered.
    auto& kinds = list("CBKANALTYP").items(notAvailableAt(C_KanalTyp, {ChannelKind::Sdi12})).at(121, 221, 188, 21);
    const auto followKind = [this, &kinds] {
        SetSensorPage(kinds.index());
        Set_Verarbeitung(kinds.index());
    };
    bindLockable(kinds, &S::Sensor_Channel_Type).onChosen(followKind);
    // Showing a record needs the same step as a choice by the user, since the page and the
    // processing texts must fit the kind of the new record.
    onShow([followKind](const S&) { followKind(); });

    // The creators stand in the order of the ChannelKind values, because inputPages_ is indexed by
    // kind. The virtual page comes last and is created apart, as it also needs a callback.
    for (const auto create :
         {TCSANALOG_SHOW, TCSDIGITAL_SHOW, TCSSTATUS_SHOW, TCSMODBUS_SHOW, TCSSDI_SHOW, TCSSERIAL_SHOW})
        inputPages_.push_back(create(*this));
    inputPages_.push_back(TCSVIRTUAL_SHOW(*this, [this](int processing) { processing_->select(processing); }));
}

void KPSENSOR::declareLimits() {
    constexpr NumberMask limitMask{8, 6};
    frame("Frame1", "Grenzwerte").at(7, 507, 470, 82);
    label("Label15", "Minimum:").at(15, 531, 72, 21);
    bindLockable(numberField("FTMINIMUM", limitMask).at(91, 531, 110, 21), &S::Sensor_Limit_Min);
    label("Label17", "Unterschreitung:").at(213, 531, 100, 21);
    bindLockable(list("CBUNTERSCHREITUNG").items(C_Mini_Text).at(315, 531, 152, 21), &S::Sensor_Underflow);
    label("Label16", "Maximum:").at(15, 557, 72, 21);
    bindLockable(numberField("FTMAXIMUM", limitMask).at(91, 557, 110, 21), &S::Sensor_Limit_Max);
    label("Label18", "Überschreitung:").at(213, 557, 100, 21);
    bindLockable(list("CBUEBERSCHREITUNG").items(C_Maxi_Text).at(315, 557, 152, 21), &S::Sensor_Overflow);

    frame("Frame5", "Sonderfunktion").at(483, 507, 346, 82);
    bindLockable(list("CBSONDERFUNKTION").items(C_Sonderfunktion).at(493, 531, 328, 21), &S::Sensor_Special_Function);
}

void KPSENSOR::declareProcessing() {
    frame("Frame6", "Verarbeitung").at(7, 592, 822, 100);
    label("Label20", "Verarbeitung:").at(15, 613, 140, 21);
    processing_ = &list("CBVERARBEITUNG").items(C_Verarbeitung).at(161, 613, 344, 21);
    bindLockable(*processing_, &S::Sensor_Processing);

    label("Label6", "Sensortyp:").at(15, 638, 140, 21);
    bindLockable(withSensorTypes(list("CBSENSORTYP")).at(161, 638, 344, 21), &S::Sensor_Type);

    declareBucketFactor();

    bindLockable(checkBox("chkICAO", "3 sec.  Berechnung erlaubt").at(555, 638, 266, 21), &S::Sensor_3s_Calculation);
    label("Label9", "Minimum % gültige Werte :").at(555, 613, 196, 21);
    bindLockable(list("CBMINGUELTIG").items(percentages()).at(755, 613, 66, 21), &S::Sensor_Min_Valid);
}

void KPSENSOR::declareBucketFactor() {
    const std::array<Control*, 3> controls{
        &label("Label35", "Wippenfaktor:").at(15, 663, 140, 21),
        &bindLockable(numberField("FTWIPPENFAKTOR", {8, 4}).at(161, 663, 110, 21), &S::Sensor_Bucket_Factor),
        &label("Label35_1", "Eine Kippung entspricht x.xx mm/m².   Serielle Niederschlagsgeber: Wippenfaktor = 1.00  ")
             .at(289, 663, 532, 21)};
    // The handler outlives this method, so it holds its own copy of the array of pointers.
    const auto Show_Wippenfaktor = [this, controls] {
        for (Control* control : controls)
            control->setVisible(usesBucketFactor(processing_->index()));
    };
    processing_->onChosen(Show_Wippenfaktor);
    onShow([Show_Wippenfaktor](const S&) { Show_Wippenfaktor(); });
    Show_Wippenfaktor();
}

void KPSENSOR::SetSensorPage(int kind) {
    // A kind outside the vector matches no page and hides them all. SDI-12 does the same, although
    // its page exists and still carries values.
    for (int page = 0; page < std::ssize(inputPages_); ++page)
        inputPages_[page]->setVisible(page == kind && kind != ChannelKind::Sdi12);
}

void KPSENSOR::Set_Verarbeitung(int kind) {
    processing_->replaceItems(processingTextsOfKind(kind));
}

void KPSENSOR::Show_Data(const Sensor_Record& sensor) {
    // Pages of the other kinds get defaults, so nothing of a previously shown sensor is left on
    // them when the user changes the kind.
    for (int kind = 0; kind < std::ssize(inputPages_); ++kind)
        inputPages_[kind]->showRecord(kind == sensor.Sensor_Channel_Type ? sensor : pageDefaults());
    showRecord(sensor);
}

std::optional<Sensor_Record> KPSENSOR::Read_Data(const Sensor_Record& shown) const {
    // Starting from the shown record keeps the values of fields without a control.
    Sensor_Record sensor = shown;
    // The form must be read first, because it supplies the channel kind that selects the page.
    // Only that page is read; a kind without a page is passed over.
    readRecord(sensor);
    if (isIndexOf(inputPages_, sensor.Sensor_Channel_Type))
        inputPages_[sensor.Sensor_Channel_Type]->readRecord(sensor);
    completeSensor(sensor, shown);
    if (!hasZeroDivisor(sensor))
        return sensor;
    // An empty answer makes save and copy stop before anything is stored or a copy window opens.
    Msg_MB_Divisor_Null(this);
    return std::nullopt;
}

// Asked by save after Read_Data has succeeded; false ends the save with the form unchanged. A copy
// does not ask.
bool KPSENSOR::maySave(const Sensor_Record& sensor) const {
    const bool fits = processingFitsFormula(sensor);
    if (!fits)
        Msg_Err_Processing(this);
    return fits;
}

} // namespace

void KPSENSOR_SHOW(Owner owner) {
    // The temporary window lives until showModal returns and is destroyed at the end of the
    // statement.
    KPSENSOR(owner).showModal();
}

} // namespace keldra
