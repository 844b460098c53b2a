/*
 * Keeps a list, `Record_Buffer_Station` and the workspace's station name in step. `load` and
 * `offer` fill the list and look up the name that the workspace holds, while a choice by the user
 * arrives in `changeStation`. All of them go through `makeCurrent`, which replaces the buffer only
 * when the station could be read.
 */
#include "station_choice/station_chooser.h"

#include "model/keepers.h"
#include "model/stores.h"
#include "model/workspace_station.h"
#include "shell/messages.h"
#include "shell/workspace.h"

namespace keldra {

StationChooser::StationChooser(Owner window, List& list, Handler changed)
    : window_(window), list_(list), changed_(std::move(changed)) {
    list_.onChosen([this] { changeStation(); });
}

bool StationChooser::load(Owner messageOwner) {
    return makeCurrent(listStations(), messageOwner);
}

// Without a matching entry `makeCurrent` is not called at all, which is what keeps the message
// away; a station that is listed but cannot be read is still reported.
void StationChooser::offer() {
    if (const qsizetype entry = listStations(); entry != NoSelection)
        makeCurrent(entry, window_);
}

qsizetype StationChooser::listStations() {
    list_.setItems(Read_List_Station());
    return list_.texts().indexOf(trimBlanks(WorkspaceRecord.Current_Station.text()));
}

// `NoSelection` is no valid index into the texts, so it counts as a failed read. On failure the
// list goes back to `currentEntry_`, the last entry that was read, and thus still matches the
// buffer.
bool StationChooser::makeCurrent(qsizetype entry, Owner messageOwner) {
    const auto station = entry == NoSelection ? Fetched<Station_Record>() : Read_Record_Station(list_.texts()[entry]);
    if (station) {
        Record_Buffer_Station.store(*station);
        currentEntry_ = static_cast<int>(entry);
    }
    list_.select(currentEntry_);
    if (!station)
        Msg_No_Station_Selected(messageOwner);
    return station.has_value();
}

void StationChooser::changeStation() {
    if (!makeCurrent(list_.index(), window_))
        return;
    // The name is written only after the station was read, and before `changed_` runs, so the
    // handler finds buffer and workspace already agreeing.
    WorkspaceRecord.Current_Station = list_.text();
    GetSetArbeitsplatz_Write();
    changed_();
}

} // namespace keldra
