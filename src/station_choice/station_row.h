#pragma once

#include "platform/forms/form.h"
#include "station_choice/station_chooser.h"

namespace keldra {

/// The caption and the list with which a form lets the user choose the current station. It starts without a choice
/// when the workspace's station is not stored; `Record_Buffer_Station` then holds none of the listed ones.
class StationRow {
public:
    explicit StationRow(
        Form& form, Handler changed = [] {});

    Label& caption() const { return caption_; }
    List& list() const { return chooser_.list(); }

    bool hasChoice() const { return list().index() != NoSelection; }
    /// Without a choice it shows `Msg_No_Station_Selected`.
    [[nodiscard]] bool requireChoice() const;
    /// For a window that is of no use while no station is stored: then it shows that message over `messageOwner`.
    [[nodiscard]] bool requireStations(Owner messageOwner) const;

private:
    Form& form_;
    Label& caption_;
    StationChooser chooser_;
};

} // namespace keldra
