#include "record_files/import_window.h"

#include "model/record_import.h"
#include "record_files/tick_list_window.h"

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
        onAction([this] {
            imported_ = true; // once for each opening
            actionButton().setEnabled(false);
            Do_Import(this, mode_, Import_File_Name, Import_Selection());
        });
    }

private:
    void chooseFile() {
        const auto path = Import_Select_File(this, mode_);
        if (!path)
            return close();
        Import_File_Name = *path;
        const auto entries = Load_Lst_Import_File(this, mode_, *path);
        if (!entries)
            return;

        entries_ = *entries;
        std::vector<Row> listed;
        for (const ImportEntry& entry : entries_)
            listed.push_back({entry.position, entry.name.text()});
        showRows(std::move(listed));
    }

    ImportEntries Import_Selection() const {
        ImportEntries ticked;
        for (std::size_t index = 0; const Row& row : rows()) {
            if (row.ticked)
                ticked.push_back(entries_[index]);
            ++index;
        }
        return ticked;
    }

    Exchange_Mode mode_;
    bool imported_ = false;
    QString Import_File_Name;
    ImportEntries entries_; // one for each row
};

} // namespace

void KPIMPORT_SHOW(Owner owner, Exchange_Mode mode) {
    KPIMPORT(owner, mode).showModal();
}

} // namespace keldra
