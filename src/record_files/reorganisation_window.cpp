/*
 * Runs a reorganisation of the database from a small modal window and shows the current file and
 * status. The work runs inside the click handler, so events are handled explicitly at each status
 * report. Both buttons are disabled meanwhile, and the enabled state of the exit button also
 * decides whether a close request is obeyed.
 */
#include "record_files/reorganisation_window.h"

#include "model/reorganisation.h"
#include "platform/clock.h"
#include "shell/windows/window.h"

namespace keldra {
namespace {

class PACKDATA final : public Window {
public:
    explicit PACKDATA(Owner owner) : Window(owner, "PACKDATA", "PackData") {
        setTitle(text("Form", "Datenbank Reoraganisation"));
        setSize(336, 119);
        reorganise_.tooltip("TT_Pack", "Reorganisation durchführen").onClicked([this] { PACKDATA_Reorganise(); });
        // Nothing else may be opened while the database is closed.
        onCloseRequest([this] {
            if (exit_.isEnabled())
                close();
        });
    }

private:
    void PACKDATA_Reorganise() {
        // This must come before the work starts, since a click handled during a status report
        // could otherwise start a second run.
        enableButtons(false);
        Do_Reorganisation(this, {[this](const QString& name) { file_.setText(name); },
                                 [this](const QString& status) {
                                     status_.setText(status);
                                     UT_DOEVENTS(); // the window repaints while the files are rebuilt
                                 }});
        enableButtons(true);
    }

    void enableButtons(bool enabled) {
        reorganise_.setEnabled(enabled);
        exit_.setEnabled(enabled);
    }

    Label& file_ = display("LBLFILE").font(9).centered().at(4, 56, 328, 26);
    Button& reorganise_ = iconButton("CMDREORG", "reorganise").at(2, 0, 80, 47);
    Button& exit_ = exitButton("CMDEXIT").at(82, 0, 80, 47);
    Label& status_ = display("LBLSTATUS").font(9).centered().at(4, 87, 328, 26);
};

} // namespace

void PACKDATA_SHOW(Owner owner) {
    PACKDATA(owner).showModal();
}

} // namespace keldra
