/*
 * Lets the user choose an import file, lists its records and imports the ticked ones, once for
 * each opening. chooseFile() fills entries_ and the rows in the same order, and Import_Selection()
 * relies on that to get from ticks back to entries. During the import the progress callback
 * handles the window's events, and stopRequested_ carries a close request back to the import.
 */
#include "record_files/import_window.h"

#include "model/record_import.h"
#include "platform/clock.h"
#include "record_files/tick_list_window.h"

#include <QScopedValueRollback>

namespace keldra {
namespace {

class KPIMPORT final : public TickListWindow {
public:
    KPIMPORT(Owner owner, Exchange_Mode mode) : TickListWindow(owner, "KPIMPORT"), mode_(mode) {
        const bool stations = mode == Exchange_Mode::Stations;
        setSubject(stations, stations ? "Import Station" : "Import Sensor");
        setHelpContext(stations ? 7020 : 7050);
        actionButton().named("BTNIMPORT").icon("import").tooltip("TT_Import", "Import").disabled();

        onOpened([this] { chooseFile(); });
        onTicksChanged([this] { actionButton().setEnabled(!imported_ && anyTicked()); });
        onAction([this] { import(); });
        // While the import runs, the window handles its events, and leaving it stops the import between records.
        onCloseRequest([this] {
            if (importing_)
                stopRequested_ = true;
            else
                close();
        });
    }

private:
    void chooseFile() {
        const auto path = Import_Select_File(this, mode_);
        if (!path)
            return close();
        Import_File_Name = *path;
        const auto entries = Load_Lst_Import_File(this, mode_, *path);
        // The window stays open here with the empty list that the base class set up, whereas it
        // closes when no file was chosen.
        if (!entries)
            return;

        entries_ = *entries;
        std::vector<Row> listed;
        for (const ImportEntry& entry : entries_)
            listed.push_back({entry.position, entry.name.text()});
        showRows(std::move(listed));
    }

    void import() {
        // Set before any events are handled, because a tick changed during the import would
        // otherwise enable the button again.
        imported_ = true; // once for each opening
        actionButton().setEnabled(false);
        const QScopedValueRollback running(importing_, true);
        Do_Import(this, mode_, Import_File_Name, Import_Selection(), {[this](int position, int count) {
                      progress_.setText(QString("%1 / %2").arg(position).arg(count));
                      // Events are handled before the answer is given, so a close request that is
                      // waiting now takes effect in this same call.
                      UT_DOEVENTS();
                      return !stopRequested_;
                  }});
        progress_.setText({});
    }

    // Rows and entries are matched by index; the number shown in a row is the entry's position,
    // which need not equal it.
    ImportEntries Import_Selection() const {
        ImportEntries ticked;
        for (std::size_t index = 0; const Row& row : rows()) {
            if (row.ticked)
                ticked.push_back(entries_[index]);
            ++index;
        }
        return ticked;
    }

    Label& progress_ = display("LBLPROGRESS").centered().at(324, 0, 88, 47);
    Exchange_Mode mode_;
    bool imported_ = false;
    bool importing_ = false;
    bool stopRequested_ = false;
    QString Import_File_Name;
    ImportEntries entries_; // one for each row
};

} // namespace

void KPIMPORT_SHOW(Owner owner, Exchange_Mode mode) {
    KPIMPORT(owner, mode).showModal();
}

} // namespace keldra
