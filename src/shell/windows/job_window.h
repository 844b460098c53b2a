#pragma once

#include "shell/windows/tool_window.h"

namespace keldra {

/// A window whose buttons start jobs, one at a time, that the user can stop. Leaving it during a job only stops the
/// job, so that its result is seen.
class JobWindow : public ToolWindow {
public:
    /// The button may be on one of the window's pages.
    Button& startsJob(Button& button, Handler job);

protected:
    JobWindow(Owner owner, const QString& name);

    /// For a window that has a single job.
    Button& startButton(Handler job);
    /// The end of the window's last row.
    Layout stopAndExit();
    /// What must stay as it is while a job runs, beside the buttons that start one.
    void lockDuringJobs(const std::vector<Control*>& inputs);
    bool isStopped() const { return stopped_; }

    /// The user wants to leave, and no job runs.
    virtual void leave() { close(); }

private:
    void stop();
    void setRunning(bool running);

    std::vector<Control*> locked_;
    Button* stop_ = nullptr;
    bool running_ = false;
    bool stopped_ = false;
};

} // namespace keldra
