/*
 * Shows a modal list of stations or sensors and exports the ones that the user ticks. The base
 * class supplies the grid and the buttons; this window chooses titles and help by the mode, reads
 * the names when it opens, and hands the ticked names to the export together with the mode.
 */
#include "record_files/export_window.h"

#include "model/record_export.h"
#include "model/stores.h"
#include "record_files/tick_list_window.h"

namespace keldra {
namespace {

using enum Exchange_Mode;

QString germanTitle(Exchange_Mode mode) {
    switch (mode) {
    case Stations: return "Export Station";
    case OlderSensors: return "Export Sensor KELDRA II Format";
    default: return "Export Sensor";
    }
}

class KPEXPORT final : public TickListWindow {
public:
    KPEXPORT(Owner owner, Exchange_Mode mode) : TickListWindow(owner, "KPEXPORT") {
        // Both sensor modes use the same text keys and differ only in the German title.
        setSubject(mode == Stations, germanTitle(mode));
        setHelpContext(mode == Sensors ? 7040 : 7030);
        leaveButton().tooltip("TT_Cancel", "Abbruch");
        actionButton().named("BTNEXPORT").icon("export").tooltip("TT_Export", "Export");

        onOpened([this, mode] { Load_Export_List(mode); });
        // The ticks are read at the click; with none set, the export gets an empty list.
        onAction([this, mode] { KPEXPORT_Do_Export(this, mode, tickedNames()); });
    }

private:
    void Load_Export_List(Exchange_Mode mode) {
        std::vector<Row> listed;
        for (int number = 0; const QString& name : mode == Stations ? Read_List_Station() : Read_List_Sensor())
            listed.push_back({++number, name});
        showRows(std::move(listed));
    }

    QStringList tickedNames() const {
        QStringList names;
        for (const Row& row : rows()) {
            if (row.ticked)
                names << row.name;
        }
        return names;
    }
};

} // namespace

void KPEXPORT_SHOW(Owner owner, Exchange_Mode mode) {
    KPEXPORT(owner, mode).showModal();
}

} // namespace keldra
