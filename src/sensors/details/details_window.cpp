/*
 * Edits the sensor and the settings of one channel in a modal window that works on the shared
 * `Record_Buffer_Station`. The constructor saves a copy of the station, then loads the channel,
 * which fills the sensor list and shows one of three pages. Choosing a sensor applies its defaults
 * to the channel at once and may change the page. OK reads the short name and the active page into
 * the station, while Cancel puts the saved copy back.
 */
#include "sensors/details/details_window.h"

#include "model/keepers.h"
#include "model/stores.h"
#include "sensors/details/formula_page.h"
#include "sensors/details/lookup_page.h"
#include "sensors/details/sensor_choice.h"
#include "sensors/details/standard_page.h"
#include "sensors/sensor_fields.h"
#include "shell/messages.h"
#include "shell/windows/window.h"
#include "shell/workspace.h"
#include "utilities/document_viewer.h"

namespace keldra {
namespace {

/// The preselection of the serial and virtual channels. It outlives the window, but is not saved.
SensorClass Sensor_Filter_Index = SensorClass::None;

class KPDETAILS final : public Window {
public:
    KPDETAILS(Owner owner, const PerComPort<int>& portProtocols);

private:
    using ChannelPage = RecordPage<Station_Record>;

    RadioGroup& declareLanguages();
    CheckBox& declareMySensors();
    RadioGroup& declarePreselection();
    void declareButtons();

    QString sensorName() const;
    bool hasSensor() const { return sensorName() != noEntryName; }
    void Load_Sensor_Channel();
    void Load_CBS_Sensoren();
    void chooseSensor();

    void showPage(ChannelPage& page);
    void Show_Data_Standard() { showPage(standard_); }
    void Show_Data_Virtual() { showPage(formula_); }
    void Show_Data_Lookup(int table);

    InputCheck readChannel(Station_Record& station) const;
    void KPDETAILS_OK_BN_CLICKED();
    void KPDETAILS_CANCEL_BN_CLICKED();
    void KPDETAILS_PDF_BN_CLICKED();

    // Members are initialised in the order of declaration. `class_` needs `slot_`, and
    // `declarePreselection` reads `class_` and `shipStation_`, so these three must stay above
    // `preselection_`.
    const int slot_ = Current_Channel;
    const ChannelClass class_ = Get_KanalArt(slot_);
    const bool shipStation_ = isShipMode(Record_Buffer_Station.fetch().Operating_Mode);
    List& sensors_ = list("CBSENSOR");
    RadioGroup& language_ = declareLanguages();
    CheckBox& mySensors_ = declareMySensors();
    Edit& shortName_ = edit("TXTKURZ");
    RadioGroup& preselection_ = declarePreselection();
    TCSSTANDARD standard_;
    TCSVIRTUELL formula_{*this, slot_};
    TCSLOOKUP lookup_{*this};
    // Set by `showPage`. The constructor gets there through `Load_Sensor_Channel`, which ends in
    // one of the pages on every path, so this is not null by the time OK can be clicked.
    ChannelPage* activePage_ = nullptr;
};

KPDETAILS::KPDETAILS(Owner owner, const PerComPort<int>& portProtocols)
    : Window(owner, "KPDETAILS"), standard_(*this, slot_, portProtocols) {
    setCaption("Sensorauswahl / Einstellung");
    setSize(664, 542);
    setPlacement(Placement::Centered);
    setHelpContext(1060);
    removeCloseButton();
    onCloseRequest([this] { KPDETAILS_CANCEL_BN_CLICKED(); });

    sensors_.font(9).at(128, 92, 313, 23).onlyByDropDown().onChosen([this] { chooseSensor(); });
    shortName_.maxTyped(16).filter(shortNameFilter).trimOnShow().at(128, 124, 150, 21);
    declareButtons();
    frame("Frame3", "Sensor  Vorauswahl  seriell / virtuell").font(9).at(4, 36, 655, 47);
    label("Label1", "Sensor:").at(8, 92, 116, 23);
    label("Label2", "Kurzbezeichnung:").at(8, 124, 116, 21);
    label("Label3", "Achtung!  Eingeschränkter Zeichensatz!").at(286, 124, 260, 21);
    for (Page* page : pages())
        page->placeAt(2, 152, 660, 388);

    // The copy for Cancel has to be made before the channel is loaded, because loading resets the
    // channel's data if its sensor is not found.
    Record_Buffer_Station_Work.store(Record_Buffer_Station.fetch());
    Load_Sensor_Channel();
    sensors_.setFocus();
}

RadioGroup& KPDETAILS::declareLanguages() {
    auto& options = radioGroup();
    options.fixedOption(indexed("OPTLANG", SensorLanguage::German), "Deutsch").font(9).at(16, 5, 80, 24);
    options.fixedOption(indexed("OPTLANG", SensorLanguage::English), "English").font(9).at(106, 5, 80, 24);
    // The saved language is shown before the handler is attached. The handler reads `language_`,
    // which is not bound until this function has returned.
    showField(options, WorkspaceRecord.Sensor_Language);
    return options.onChosen([this] {
        readField(language_, WorkspaceRecord.Sensor_Language);
        Load_CBS_Sensoren();
    });
}

CheckBox& KPDETAILS::declareMySensors() {
    auto& box = fixedCheckBox("CHKMYSENSORS", "My Sensors Only").font(9).at(450, 93, 132, 21);
    box.setChecked(WorkspaceRecord.Sensor_Filter == 1);
    return box.onClicked([this] {
        readField(mySensors_, WorkspaceRecord.Sensor_Filter);
        Load_CBS_Sensoren();
    });
}

RadioGroup& KPDETAILS::declarePreselection() {
    // In the order of `SensorClass`. SDI-12 sensors are never offered.
    const QStringList captions{text("opt0", "kein Filter"),
                               noEntryName,
                               "Modbus",
                               "NMEA 0183",
                               text("opt4", "Properitär"),
                               text("opt5", "Virtuell"),
                               shipStation_ ? text("opt6", "Schiff") : noEntryName};
    // The left edge of each option, and one more value to end the last. A width is the distance to
    // the next edge: option 1 starts at 116 and is 176 - 116 = 60 wide. Another caption needs
    // another edge.
    constexpr std::array edges{16, 116, 176, 266, 376, 476, 566, 650};
    auto& options = radioGroup();
    for (int index = 0; index < captions.size(); ++index) {
        auto& option = options.fixedOption(indexed("OPTFILTER", index), captions[index]);
        option.font(9)
            .at(edges[index], 55, edges[index + 1] - edges[index], 21)
            .setAvailable(class_ == ChannelClass::SerialOrVirtual);
    }
    return options.onChosen([this] {
        Sensor_Filter_Index = static_cast<SensorClass>(preselection_.index());
        Load_CBS_Sensoren();
    });
}

void KPDETAILS::declareButtons() {
    auto& dataSheet = iconButton("PDF", "document").tooltip("TT_PDF", "Dokument anzeigen");
    dataSheet.at(589, 90, 70, 40).onClicked([this] { KPDETAILS_PDF_BN_CLICKED(); });
    auto& cancel = iconButton("CANCEL", "cancel").tooltip("TT_Cancel", "Abbrechen");
    cancel.at(513, 2, 70, 38).onClicked([this] { KPDETAILS_CANCEL_BN_CLICKED(); });
    auto& accept = iconButton("OK", "accept").tooltip("TT_Apply", "Übernehmen und schließen");
    accept.at(589, 2, 70, 38).onClicked([this] { KPDETAILS_OK_BN_CLICKED(); });
}

/// The slot, and not the list, says which sensor the channel has: a filter may hide it.
QString KPDETAILS::sensorName() const {
    return trimBlanks(Record_Buffer_Station.fetch().Kanal_Sensor[slot_].text());
}

// The steps build on each other: the sensor gives the preselection, the preselection filters the
// list, and only then is a page chosen.
void KPDETAILS::Load_Sensor_Channel() {
    SensorClass category = Sensor_Filter_Index;
    std::optional<Sensor_Record> sensor;
    if (hasSensor()) {
        // A sensor that is not found, such as the blank name of a channel that a get left free, keeps the preselection.
        sensor = GetSensorDaten(sensorName());
        if (sensor)
            category = sensorClass(*sensor);
        else
            Set_C_KD_From_Sensor({}, false);
    }
    qInfo("==> KanalArt, SensorArt  %d %d", static_cast<int>(class_), static_cast<int>(category));
    // Only these channels take over the class of their sensor, so opening an analog channel leaves
    // the remembered preselection alone. A serial channel with a Modbus sensor selects option 2,
    // whatever was chosen before, so that the list is filtered for its own sensor.
    if (class_ == ChannelClass::SerialOrVirtual) {
        Sensor_Filter_Index = category;
        preselection_.select(static_cast<int>(category));
    }
    Load_CBS_Sensoren();
    showField(shortName_, Record_Buffer_Station.fetch().Kanal_Short_Name[slot_]);

    // Without a sensor the preselection decides: an empty serial or virtual channel opens with the
    // formula page if "Virtuell" was chosen last.
    const bool isVirtual =
        sensor ? sensor->Sensor_Channel_Type == ChannelKind::Virtual : category == SensorClass::Virtual;
    const auto table = sensor ? lookupTableOf(*sensor) : std::nullopt;
    if (isVirtual && class_ == ChannelClass::SerialOrVirtual)
        Show_Data_Virtual();
    else if (table && (class_ == ChannelClass::Analog || class_ == ChannelClass::Digital))
        Show_Data_Lookup(*table);
    else
        Show_Data_Standard();
}

// Fills the list for the current filters and selects the channel's sensor again, as far as it is
// offered. Changing a filter changes only this offer and not the channel.
void KPDETAILS::Load_CBS_Sensoren() {
    qInfo("==> 2  KanalArt, SensorArt  %d %d", static_cast<int>(class_), static_cast<int>(Sensor_Filter_Index));
    const QStringList names = offeredSensorNames(class_, {.preselection = Sensor_Filter_Index,
                                                          .language = WorkspaceRecord.Sensor_Language,
                                                          .mySensorsOnly = WorkspaceRecord.Sensor_Filter == 1,
                                                          .shipStation = shipStation_});
    sensors_.setItems(names);
    // A name in another case is another sensor.
    if (sensors_.selectText(sensorName()) && trimBlanks(sensors_.text()) != sensorName())
        sensors_.select(NoSelection);
}

/// Every choice, also of the sensor that the channel has, starts from the sensor's defaults.
void KPDETAILS::chooseSensor() {
    // The entry "---" and a name that the library does not have are treated alike: the channel
    // gets the data of an empty sensor record, and the standard page is shown.
    const auto sensor = sensors_.text() == noEntryName ? std::nullopt : GetSensorDaten(sensors_.text());
    Set_C_KD_From_Sensor(sensor.value_or(Sensor_Record{}), sensor.has_value());
    if (!sensor)
        return Show_Data_Standard();

    showField(shortName_, sensor->Sensor_Short_Name);
    if (sensor->Sensor_Channel_Type == ChannelKind::Virtual)
        Show_Data_Virtual();
    else if (const auto table = lookupTableOf(*sensor))
        Show_Data_Lookup(*table);
    else
        Show_Data_Standard();
}

// Fills the page from the station, then makes it the only visible one. OK reads just
// `activePage_`, so what was typed on a page that has since been replaced does not get into the
// station.
void KPDETAILS::showPage(ChannelPage& page) {
    activePage_ = &page;
    page.showRecord(Record_Buffer_Station.fetch());
    for (Page* other : pages())
        other->setVisible(other == &page);
}

void KPDETAILS::Show_Data_Lookup(int table) {
    // The table has to be set first, because `showPage` fills the page at once.
    lookup_.setTable(table);
    showPage(lookup_);
}

InputCheck KPDETAILS::readChannel(Station_Record& station) const {
    // A channel without a sensor is cleared as a whole. No page is read then, and there are no
    // inputs that could misfit.
    if (!hasSensor()) {
        Clear_Prog_Channel(station, slot_);
        return InputCheck::Fit;
    }
    readField(shortName_, station.Kanal_Short_Name[slot_]);
    activePage_->readRecord(station);
    // Only the standard page keeps these two values. With another page they are set to 0, so that
    // nothing remains from an earlier sensor of the channel.
    if (activePage_ != &standard_) {
        station.Kanal_EMK[slot_] = 0;
        station.Kanal_Vector_Partner[slot_] = 0;
    }
    // The check looks at the formula inputs in `station`, so it must come after the page has been
    // read into it.
    return activePage_ == &formula_ ? TCSVIRTUELL_CHECK(station, slot_) : InputCheck::Fit;
}

void KPDETAILS::KPDETAILS_OK_BN_CLICKED() {
    // The fields are read into a copy. After a misfit the shared station is unchanged and the
    // window stays open, so that the user can choose other inputs.
    Station_Record station = Record_Buffer_Station.fetch();
    if (readChannel(station) == InputCheck::Misfit)
        return Msg_Err_Sensor_Select(this);
    Record_Buffer_Station.store(station);
    close();
}

// A request to close the window ends here too. Only the station is taken back: the language and
// "My Sensors Only" were written to `WorkspaceRecord` when they were clicked, and they stay.
void KPDETAILS::KPDETAILS_CANCEL_BN_CLICKED() {
    Record_Buffer_Station.store(Record_Buffer_Station_Work.fetch());
    close();
}

void KPDETAILS::KPDETAILS_PDF_BN_CLICKED() {
    // Shows the document of the sensor that the channel has, even if the list is hiding it.
    // Nothing happens if there is no record for that name.
    if (const auto sensor = Read_Record_Sensor(sensorName()))
        VIEWPDF_SHOW(this, dataSheetPath(*sensor));
}

} // namespace

void KPDETAILS_SHOW(Owner owner, const PerComPort<int>& portProtocols) {
    // The window is a temporary object that ends with this statement. What remains of it is in the
    // shared records and in `Sensor_Filter_Index`.
    KPDETAILS(owner, portProtocols).showModal();
}

} // namespace keldra
