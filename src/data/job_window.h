#pragma once

#include "link/communication.h"
#include "shell/windows/window.h"

namespace keldra {

/// A window with one job that the user starts and can stop. Closing the window stops the job and waits for its end.
class JobWindow : public Window {
protected:
    JobWindow(Owner owner, const QString& name);

    /// Declares the buttons that start and stop the job and leave the window. The inputs are locked while it runs.
    Layout jobButtons(std::vector<Control*> inputs);
    virtual void runJob() = 0;
    bool isStopped() const { return stopped_; }

    /// Does the work on the current station's logger. After a port error the window closes.
    void withLogger(const std::function<void(KPKommunikationsStruktur&)>& work);

private:
    void start();
    void stop();
    void setRunning(bool running);

    std::vector<Control*> inputs_;
    Button* start_ = nullptr;
    Button* stop_ = nullptr;
    bool running_ = false;
    bool stopped_ = false;
    bool closesAfterJob_ = false;
};

} // namespace keldra
