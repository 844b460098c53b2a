/*
 * Runs a derived window's job between locking and unlocking its inputs. start() calls runJob(),
 * while stop() and a request to close only set flags, which the running work has to heed.
 * jobButtons() must come before the first job, as it sets the button pointers.
 */
#include "data/job_window.h"

#include "data/data_texts.h"
#include "link/station_check.h"
#include "shell/program.h"

#include <QScopeGuard>

namespace keldra {

JobWindow::JobWindow(Owner owner, const QString& name) : Window(owner, name) {
    onCloseRequest([this] {
        if (!running_)
            return close();
        // The job is still running in start(), which closes the window once runJob() has returned.
        closesAfterJob_ = true;
        stop();
    });
}

Layout JobWindow::jobButtons(std::vector<Control*> inputs) {
    const auto jobButton = [this](const char* name, const char* german, const char* icon) -> Button& {
        return fixedButton(name, dataText(name, german)).icon(icon, 20).width(112);
    };
    start_ = &jobButton("CMDSTART", "Start", "start").byDefault().onClicked([this] { start(); });
    stop_ = &jobButton("CMDSTOP", "Abbrechen", "stop").disabled().onClicked([this] { stop(); });
    Button& exit = jobButton("CMDEXIT", "Schließen", "exit").onClicked([this] { requestClose(); });
    inputs_ = std::move(inputs);
    // The start button is locked like an input, so no second job can begin during the first.
    inputs_.push_back(start_);
    return row({*start_, *stop_, stretch(), exit});
}

void JobWindow::withLogger(const std::function<void(KPKommunikationsStruktur&)>& work) {
    if (Do_Get_Station(this, work) == StationCheck::PortError)
        closesAfterJob_ = true;
}

void JobWindow::start() {
    stopped_ = false;
    setRunning(true);
    // As a guard this also runs when runJob() returns early or throws, so the inputs do not stay
    // locked.
    const auto end = qScopeGuard([this] {
        setRunning(false);
        if (closesAfterJob_)
            close();
    });
    runJob();
}

void JobWindow::stop() {
    stopped_ = true;
    // Work that is not communicating at the moment learns of the stop through isStopped() alone.
    if (Komm_Busy_Flag)
        Abbruch_Flag = true;
}

void JobWindow::setRunning(bool running) {
    running_ = running;
    stop_->setEnabled(running);
    for (Control* input : inputs_)
        input->setEnabled(!running);
    (running ? stop_ : start_)->setFocus();
}

} // namespace keldra
