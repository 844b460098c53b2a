/*
 * Puts a station list on a form and answers whether the user can go on. `requireChoice` asks for a
 * selected station, while `requireStations` is content with a list that is not empty.
 */
#include "station_choice/station_row.h"

#include "shell/messages.h"

namespace keldra {

StationRow::StationRow(Form& form, Handler changed)
    : form_(form), caption_(form.label("lblStation", "Station:")),
      chooser_(&form, form.list("CBSTATION"), std::move(changed)) {
    // The `changed` handler does not run for this first selection, as `StationChooser` calls it
    // only after a choice by the user.
    chooser_.offer();
}

bool StationRow::requireChoice() const {
    if (!hasChoice())
        Msg_No_Station_Selected(&form_);
    return hasChoice();
}

bool StationRow::requireStations(Owner messageOwner) const {
    if (list().count() == 0)
        Msg_No_Station_Selected(messageOwner);
    return list().count() > 0;
}

} // namespace keldra
