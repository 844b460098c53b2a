/*
 * Fetches the newest average of the chosen logger and shows its time, its status and a row for
 * each value. retrieve() goes through Do_Get_Station(), which passes the link to
 * Do_GetLastMittelWert(). The record brings bare values; names, units and decimals come from the
 * layout of the station in Record_Buffer_Station, so both must belong to the same station.
 */
#include "data/last_average_window.h"

#include "data/data_texts.h"
#include "link/station_check.h"
#include "link/value_texts.h"
#include "model/keepers.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "shell/windows/channel_colors.h"
#include "shell/windows/job_window.h"
#include "station_choice/station_row.h"

namespace keldra {
namespace {

class KPGETLASTMW final : public JobWindow {
public:
    explicit KPGETLASTMW(Owner owner) : JobWindow(owner, "KPGETLASTMW") {
        setCaption("Letzter Mittelwert");
        setSize(460, 500);
        // Another choice during a job could part the record from the layout it is shown with.
        lockDuringJobs({&stations.list()});
        layOut(column({table({{stations.caption(), stations.list()}, {label("Label2", "Zeit:"), time_}}), values_,
                       label("Label3", "Status:"), status_, gap(4),
                       row({startButton([this] { retrieve(); }), stopAndExit()})}));
    }

    // Public, because KPGETLASTMW_SHOW() asks it for stations before the window is shown. Its
    // callback uses controls declared further down, so it must not run before they are
    // constructed.
    StationRow stations{*this, [this] { clear(); }};

private:
    // The order has to match the columns given to values_ below.
    enum { NameColumn, NumberColumn, UnitColumn };

    void retrieve() {
        if (!stations.requireChoice())
            return;
        // Emptied first, so that after a failure no old values pass for the new average.
        clear();
        if (Do_Get_Station(this, [this](auto& link) { Do_GetLastMittelWert(link); }) == StationCheck::PortError)
            close();
    }

    void Do_GetLastMittelWert(KPKommunikationsStruktur& link) {
        if (const std::optional<Average_Record> record = KP_Get_LastMittelwert(link))
            showAverage(*record, layoutOfStoredStation(Record_Buffer_Station.fetch()));
        else if (!Abbruch_Flag)
            showMessage(this, text("msgText_1", "Der Logger hat keinen Mittelwert geliefert."), {BoxIcon::Error});
    }

    void showAverage(const Average_Record& record, const AverageLayout& layout) {
        time_.setText(momentText(layout.timeOf(record)));
        status_.setText(Status_Format(record.Status).trimmed());
        values_.resetRows(static_cast<int>(record.Values.size()));
        // The layout is asked for as many columns as there are values; the index into
        // record.Values relies on getting no more than that.
        for (int line = 0; const ValueColumn& column : layout.columns(record.Values.size())) {
            const ValueText value = WertFormat(record.Values[line], column.decimals);
            values_.setText(line, NameColumn, column.name);
            values_.setText(line, NumberColumn, value.text);
            values_.setText(line, UnitColumn, column.unit);
            // A cell can hold a status word in place of a number, and its colour tells the two
            // apart.
            if (value.status)
                values_.setCellColor(line, NumberColumn, statusWordColor);
            ++line;
        }
    }

    void clear() {
        time_.setText({});
        status_.setText({});
        values_.resetRows(0);
    }

    Label& time_ = display("LBLZEIT").height(22);
    Grid& values_ = grid("GRID", {{.title = text("Column1", "Kanal"), .width = 210},
                                  {.title = text("Column2", "Wert"), .width = 110},
                                  {.title = text("Column3", "Einheit"), .width = 70}})
                        .withoutRowNumbers();
    TextBox& status_ = textBox("TXTSTATUS").height(56);
};

} // namespace

void KPGETLASTMW_SHOW(Owner owner) {
    KPGETLASTMW window(owner);
    if (window.stations.requireStations(owner))
        window.showModal();
}

} // namespace keldra
