#pragma once

#include "platform/clock.h"

#include <QDateTime>

#include <map>

namespace keldra::test {

/// The program's clock while it lives. Time stands still but for waits, which handle the pending events and then jump
/// from timer to timer up to their limit. They never jump while bytes are on their way between sockets or terminals of
/// this process, so a peer that answers is in time however busy the machine is. One in another thread or process is not
/// waited for.
class FakeClock final : public Clock {
public:
    FakeClock() { setProgramClock(this); }
    ~FakeClock() override { setProgramClock(nullptr); }

    QDateTime now() const override { return start_.addMSecs(elapsed_.count()); }
    Milliseconds ticks() const override { return elapsed_ += perLook_; }
    bool waitUntil(const std::function<bool()>& done, Milliseconds limit) override;
    TimerId schedule(Milliseconds delay, std::function<void()> action) override;
    void cancel(TimerId timer) override { timers_.erase(timer); }

    void setNow(const QDateTime& now) { start_ = now.addMSecs(-elapsed_.count()); }
    /// Lets the time pass and runs the timers that fall due.
    void advance(Milliseconds span);
    /// Lets so much time pass at every look at the clock, as it does for a job that works between its looks.
    void passOnEveryLook(Milliseconds span) { perLook_ = span; }

private:
    struct Pending {
        Milliseconds due;
        std::function<void()> action;
    };

    bool runNextTimer(Milliseconds latest);

    QDateTime start_{QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC}; // UTC: no summer time in the tests' wall clock
    mutable Milliseconds elapsed_{0};
    Milliseconds perLook_{0};
    std::map<TimerId, Pending> timers_;
    TimerId lastTimer_ = 0;
};

} // namespace keldra::test
