#pragma once

#include "platform/clock.h"
#include "shell/windows/tool_window.h"

namespace keldra {

/// A window whose buttons start jobs, one at a time, that the user can stop. Leaving it during a job only stops the
/// job, so that its result is seen. The stop is `Abbruch_Flag`, the one that every logger operation and every wait
/// heeds; a job that has no waits asks it between its steps.
class JobWindow : public ToolWindow {
public:
    /// The button may be on one of the window's pages.
    Button& startsJob(Button& button, Handler job);

protected:
    JobWindow(Owner owner, const QString& name);

    /// Runs a job that no button started, such as one when the window opens.
    void runJob(const Handler& job, Control* focusAfter = nullptr);
    /// For a window that has a single job.
    Button& startButton(Handler job);
    /// The end of the window's last row.
    Layout stopAndExit();
    /// What must stay as it is while a job runs, beside the buttons that start one.
    void lockDuringJobs(const std::vector<Control*>& inputs);
    /// For a job without waits of its own, at each of its steps: handles the window's events, the stop button's too,
    /// at a pace that sees a stop well within a tenth of a second, and answers whether the job may go on.
    bool mayGoOn();

    /// The user wants to leave, and no job runs.
    virtual void leave() { close(); }

private:
    void stop();
    void setRunning(bool running);

    std::vector<Control*> locked_;
    Button* stop_ = nullptr;
    bool running_ = false;
    ProgressPace events_{[] { UT_DOEVENTS(); }, 25ms};
};

} // namespace keldra
