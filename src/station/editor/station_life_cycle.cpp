#include "model/keepers.h"
#include "model/sensor_library.h"
#include "model/stores.h"
#include "model/workspace_station.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "shell/waits.h"
#include "shell/workspace.h"
#include "station/editor/copy_window.h"
#include "station/editor/station_editor.h"

// What the station editor does with whole stations: choose, create, save, delete, copy, protect and leave them.

namespace keldra {
namespace {

void rememberStation(const QString& name) {
    WorkspaceRecord.Current_Station = name;
    GetSetArbeitsplatz_Write();
}

void loadSensorLibrary(Owner owner) {
    const auto banner = showBanner(owner, BannerKind::LADESENSOR);
    MSPAUSE(200);
    Load_All_Sensors();
}

} // namespace

void KPSTATION::Load_Data_KPSTATION() {
    if (Exist_Record_Station(DefaultStationName) == Existence::Missing)
        Create_Default_Station();
    Show_Station_List(WorkspaceRecord.Current_Station.text());
    loadSensorLibrary(this);
    Load_Show_Station();
}

void KPSTATION::Show_Station_List(const QString& selectedName) {
    controls_.chooser.setItems(Read_List_Station());
    controls_.chooser.selectText(selectedName);
}

void KPSTATION::Load_Show_Station() {
    stored_ = {};
    if (auto station = Read_Record_Station(chosenName())) {
        stored_ = {storedName(station->Name), *station};
        station->OC_Selected_Channel = 0;
        showUnchanged(*station);
    } else {
        // Or the next save would put the defaults in its place. A damaged row refuses every save, and stays chosen
        // so that it can be erased.
        if (!station.damaged)
            controls_.chooser.select(NoSelection);
        showDefaults();
    }
}

/// The station becomes what the pages show and read back, as a get stores it, so that only what the user does counts as
/// an edit: not what the pages fill in on reading (a missing type marker, an empty address, a time out of range), nor
/// the address of a renumbering saved earlier, which reading back drops. A logger receives the same bytes either way.
void KPSTATION::showUnchanged(const Station_Record& station) {
    Buffer_Station_Record(station);
    Show_Data_KPSTATION();
    Read_Data_KPSTATION();
    Buffer_Station_Record(Record_Buffer_Station.fetch());
}

void KPSTATION::showDefaults() {
    Station_Record station;
    Init_Station(station);
    showUnchanged(station);
}

void KPSTATION::chooserClosed() {
    if (isBusy())
        controls_.chooser.selectText(stationName(Record_Buffer_Station.fetch()));
    else
        action([this] { Load_Show_Station(); })();
    controls_.chooser.setFocus();
}

void KPSTATION::toggleNewStation() {
    setState(&EditorState::newStation, !state_.newStation);
    if (state_.newStation) {
        stored_ = {};
        showDefaults();
        controls_.newName.setFocus();
    } else {
        Load_Show_Station();
        controls_.chooser.setFocus();
    }
}

/// Answers whether the station was written.
bool KPSTATION::saveStation() {
    if (Port_Not_Selected())
        return false;
    const QString name = state_.newStation ? nameForNewStation().value_or("") : chosenName();
    if (name.isEmpty())
        return false;

    Record_Buffer_Station.change([&](Station_Record& station) { station.Name = name; });
    Read_Data_KPSTATION();
    const bool saved = Save_Data_KPSTATION();
    if (state_.newStation) {
        if (!saved)
            return false;
        controls_.newName.setText({});
        setState(&EditorState::newStation, false);
        controls_.chooser.setFocus();
    }
    rememberStation(name);
    Show_Station_List(name);
    return saved;
}

/// The typed name as it would be stored, unless it is empty or taken.
std::optional<QString> KPSTATION::nameForNewStation() {
    decltype(Station_Record::Name) key;
    const QString name = storedName(key = trimBlanks(controls_.newName.text()));
    if (!name.isEmpty()) {
        if (Exist_Record_Station(name) == Existence::Missing) {
            stored_ = {name, std::nullopt};
            return name;
        }
        Msg_StationExists(this);
    }
    controls_.newName.setFocus();
    return std::nullopt;
}

bool KPSTATION::Save_Data_KPSTATION() {
    if (state_.factoryLocked)
        return false;
    Station_Record station = Record_Buffer_Station.fetch();
    setState(&EditorState::saving, true);
    UT_DOEVENTS();
    const SavedOver<Station_Record> saved = saveStationOver(this, station, stored_);
    switch (saved.outcome) {
    case Saved::Written:
        stored_ = {storedName(station.Name), station};
        Buffer_Station_Record(station);
        break;
    case Saved::Failed: Msg_Data_Save_Error(this); break;
    case Saved::Unconfirmed: Msg_Data_Save_Unconfirmed(this); break;
    case Saved::Declined: break;
    case Saved::TakeStored: takeStored(*saved.stored); break;
    }
    MSPAUSE(500);
    setState(&EditorState::saving, false);
    return saved.outcome == Saved::Written;
}

/// Shows what another PC or instance stored, with nothing to save.
void KPSTATION::takeStored(Station_Record station) {
    stored_ = {storedName(station.Name), station};
    station.OC_Selected_Channel = 0;
    showUnchanged(station);
}

void KPSTATION::deleteStation() {
    if (state_.newStation)
        setState(&EditorState::newStation, false);
    else if (!eraseChosenStation())
        return;
    stored_ = {};
    Show_Station_List({});
    showDefaults();
    controls_.chooser.setFocus();
}

bool KPSTATION::eraseChosenStation() {
    if (Msg_DATA_Erase(this) != Answer::Yes || chosenName().isEmpty())
        return false;
    const Station_Record station = Record_Buffer_Station.fetch();
    if (station.Write_Protected != 0) {
        Msg_Record_Protection(this);
        return false;
    }
    if (station.Factory_Definition != 0 && !ExtendedMode) {
        Msg_Factory_Definition_Erase(this);
        return false;
    }
    const SavedOver<Station_Record> erased = eraseStationOver(this, chosenName(), stored_);
    if (erased.outcome == Saved::TakeStored)
        takeStored(*erased.stored);
    if (erased.outcome != Saved::Written)
        return false;
    rememberStation({});
    return true;
}

void KPSTATION::copyStation() {
    if (state_.newStation)
        return Msg_Store_Before_Copy(this);
    if (chosenName().isEmpty())
        return;
    Read_Data_KPSTATION();
    Save_Data_KPSTATION();
    KPSTATIONCOPY_SHOW(this);
    const QString current = stationName(Record_Buffer_Station.fetch());
    if (current != stored_.name) { // the copy is the current station now
        const auto copy = Read_Record_Station(current);
        stored_ = copy ? StoredBase<Station_Record>{current, *copy} : StoredBase<Station_Record>{};
    }
    Show_Station_List(current);
    Show_Data_KPSTATION();
}

void KPSTATION::setWriteProtection(bool on) {
    if ((on ? Msg_Ask_Set_RO : Msg_Ask_Set_RW)(this) != Answer::Yes)
        return;
    Read_Data_KPSTATION(); // showing the station again must not drop what was typed
    Record_Buffer_Station.change([on](Station_Record& station) { station.Write_Protected = on ? 1 : 0; });
    Show_Data_KPSTATION();
}

void KPSTATION::closeWithSaveQuestion() {
    Abbruch_Flag = true;
    action([this] {
        if (!settleChanges())
            return;
        if (!chosenName().isEmpty())
            rememberStation(chosenName());
        close();
    })();
}

/// Asks what to do with unsaved changes, and answers whether the window may close.
bool KPSTATION::settleChanges() {
    Read_Data_KPSTATION();
    if (state_.factoryLocked || Record_Buffer_Station_Snapshot.holds(Record_Buffer_Station.fetch()))
        return true;
    const Answer answer = Ask_Save(this);
    if (answer != Answer::Yes)
        return answer == Answer::No;
    const bool nowhereToSave = !state_.newStation && chosenName().isEmpty();
    return saveStation() || nowhereToSave;
}

} // namespace keldra
