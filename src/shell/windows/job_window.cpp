/*
 * Runs each job inside the call that starts it, so the window reacts only when the job lets events
 * in. Stopping just sets `Abbruch_Flag`; the job itself has to notice it and return.
 * `stopAndExit()` must come before the first job, because it creates the button that `runJob()`
 * uses.
 */
#include "shell/windows/job_window.h"

#include "shell/program.h"

#include <QScopeGuard>

namespace keldra {

JobWindow::JobWindow(Owner owner, const QString& name) : ToolWindow(owner, name) {
    onCloseRequest([this] { running_ ? stop() : leave(); });
}

Button& JobWindow::startsJob(Button& button, Handler job) {
    locked_.push_back(&button);
    return button.onClicked([this, &button, job = std::move(job)] { runJob(job, &button); });
}

void JobWindow::runJob(const Handler& job, Control* focusAfter) {
    Abbruch_Flag = false;
    setRunning(true);
    stop_->setFocus();
    // Also runs when the job throws. Clearing the flag keeps this job's stop from reaching later
    // operations, and the controls are enabled first because a disabled one cannot take the focus.
    const QScopeGuard end([&] {
        Abbruch_Flag = false;
        setRunning(false);
        if (focusAfter)
            focusAfter->setFocus();
    });
    job();
}

Button& JobWindow::startButton(Handler job) {
    Button& start = fixedButton("CMDSTART", translate("Buttons", "CMDSTART", "Start"));
    return startsJob(start.icon("start").width(120).height(toolHeight).byDefault(), std::move(job));
}

Layout JobWindow::stopAndExit() {
    stop_ = &toolButton("CMDSTOP", "stop").tooltip("TT_Cancel", "Abbrechen").disabled().onClicked([this] { stop(); });
    return row({stretch(), *stop_, exitTool()});
}

void JobWindow::lockDuringJobs(const std::vector<Control*>& inputs) {
    locked_.insert(locked_.end(), inputs.begin(), inputs.end());
}

bool JobWindow::mayGoOn() {
    // Events come first, so a click on stop handled here already counts in the answer.
    events_.offer();
    return !Abbruch_Flag;
}

void JobWindow::stop() {
    Abbruch_Flag = true;
}

void JobWindow::setRunning(bool running) {
    running_ = running;
    stop_->setEnabled(running);
    for (Control* control : locked_)
        control->setEnabled(!running);
}

} // namespace keldra
