/*
 * Lets the user choose a station and a period and writes the logger's averages from it to a file.
 * WritingWindow supplies the path and the progress; checkSource() judges the input, and
 * writeFile() runs Do_MittelWert() on the link that Do_Get_Station() provides.
 */
#include "data/retrieval_window.h"

#include "data/retrieval.h"
#include "data/writing_window.h"
#include "link/station_check.h"
#include "shell/dates.h"
#include "shell/messages.h"
#include "station_choice/station_row.h"

#include <cmath>

namespace keldra {
namespace {

class KPMITTELWERT final : public WritingWindow {
public:
    explicit KPMITTELWERT(Owner owner) : WritingWindow(owner, "KPMITTELWERT") {
        setCaption("Messwerte abrufen und speichern");
        // The whole part of a date value is its midnight: 45000.75 becomes 45000. The proposed
        // period thus runs from the start of today until now.
        from_.setValue(std::floor(UT_NOW()));
        to_.setValue(UT_NOW());
        layOutBelow(
            {{stations.caption(), stations.list()}, {label("Label2", "Von:"), from_}, {label("Label3", "Bis:"), to_}},
            {&stations.list(), &from_, &to_});
    }

    StationRow stations{*this};

private:
    bool checkSource() override {
        if (!stations.requireChoice())
            return false;
        // Equal times pass, as both ends belong to the period.
        const bool inOrder = from_.value() <= to_.value();
        if (!inOrder)
            showMessage(this, text("msgText_5", "Der Zeitraum endet vor seinem Beginn."), {BoxIcon::Warning});
        return inOrder;
    }

    std::optional<DataResult> writeFile(const QString& path, const DataProgress& progress) override {
        // Stays empty when the station check never gets to call the work, so the caller can tell
        // that from a retrieval that ended with a fault.
        std::optional<DataResult> result;
        const StationCheck check = Do_Get_Station(this, [&](KPKommunikationsStruktur& link) {
            result = Do_MittelWert(link, {from_.value(), to_.value()}, path, progress);
        });
        if (check == StationCheck::PortError)
            close();
        return result;
    }

    DatePicker& from_ = datePicker("DTVON", Picks::DateAndTime).width(150);
    DatePicker& to_ = datePicker("DTBIS", Picks::DateAndTime).width(150);
};

} // namespace

void KPMITTELWERT_SHOW(Owner owner) {
    KPMITTELWERT window(owner);
    if (window.stations.requireStations(owner))
        window.showModal();
}

} // namespace keldra
