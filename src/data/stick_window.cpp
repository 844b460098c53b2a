/*
 * Lets the user pick a removable drive and converts its logger data into the file chosen below.
 * The base window runs the job: it calls checkSource first and writeFile only if that succeeds.
 */
#include "data/stick_window.h"

#include "data/stick_reader.h"
#include "data/writing_window.h"
#include "shell/drives.h"
#include "shell/messages.h"

namespace keldra {
namespace {

class KPREADUSBSTICK final : public WritingWindow {
public:
    explicit KPREADUSBSTICK(Owner owner) : WritingWindow(owner, "KPREADUSBSTICK") {
        setCaption("USB Stick lesen");
        Button& refresh = iconButton("CMDREFRESH", "refresh", 16).tooltip("TT_Find_Drives", "Laufwerke neu suchen");
        refresh.onClicked([this] { listDrives(); });
        layOutBelow({{label("Label1", "Laufwerk:"), row({drives_, refresh})}}, {&drives_, &refresh});
        listDrives();
    }

private:
    void listDrives() {
        // Refilling the list would lose the choice, so its text is kept and selected again; if
        // that drive is no longer listed, the first entry is selected.
        const QString chosen = drives_.text();
        if (!drives_.items(Get_Removable_Drives()).selectText(chosen))
            drives_.select(0);
    }

    bool checkSource() override {
        // The list may hold no drive to select.
        if (drives_.index() == NoSelection)
            Msg_No_Removeable_Drive(this);
        return drives_.index() != NoSelection;
    }

    std::optional<DataResult> writeFile(const QString& path, const DataProgress& progress) override {
        return KP_Lese_CF(drives_.text(), path, progress);
    }

    List& drives_ = list("CBLAUFWERK").width(380);
};

} // namespace

void KPREADUSBSTICK_SHOW(Owner owner) {
    KPREADUSBSTICK(owner).showModal();
}

} // namespace keldra
