#pragma once

#include "platform/forms/lists.h"
#include "shell/user.h"

namespace keldra {

/// Makes a list the choice of the current station: what it shows is what `Record_Buffer_Station` holds and what the
/// workspace names. It is a member of the window that declares the list.
class StationChooser {
public:
    /// `changed` runs after the user has made a station the current one.
    StationChooser(
        Owner window, List& list, Handler changed = [] {});
    StationChooser(const StationChooser&) = delete;
    StationChooser& operator=(const StationChooser&) = delete;

    /// Lists the stored stations and makes the workspace's station the current one. Without one it shows
    /// `Msg_No_Station_Selected` over `messageOwner` and answers false; the window is then not to be opened.
    [[nodiscard]] bool load(Owner messageOwner);
    /// As `load`, for a window that is of use without a station: then nothing is selected, and nothing is said.
    void offer();

    List& list() const { return list_; }

private:
    /// Answers the entry of the workspace's station.
    qsizetype listStations();
    bool makeCurrent(qsizetype entry, Owner messageOwner);
    void changeStation();

    Owner window_;
    List& list_;
    Handler changed_;
    int currentEntry_ = NoSelection;
};

} // namespace keldra
