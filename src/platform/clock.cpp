/*
 * Reads time, waits and runs delayed actions on Qt's event loop, through one replaceable clock. A
 * `Timer` holds just the id of its pending action; the clock keeps the action and runs it from the
 * event loop, also during a `waitUntil`. `ProgressPace` compares ticks to show at once or leaves
 * the showing to a `Timer`.
 */
#include "platform/clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <map>
#include <utility>

namespace keldra {
namespace {

class SystemClock final : public Clock, private QObject {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }

    Milliseconds ticks() const override {
        return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    }

    bool waitUntil(const std::function<bool()>& done, Milliseconds limit) override {
        QTimer running;
        running.setSingleShot(true);
        running.setTimerType(Qt::PreciseTimer);
        running.start(std::clamp(limit, 0ms, longestWait));
        while (!done()) {
            // Asked after `done()`, so a condition met by the last event still answers true. The
            // timer's own event wakes the loop below when nothing else happens.
            if (!running.isActive())
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    TimerId schedule(Milliseconds delay, std::function<void()> action) override {
        // Counts from 1, since `Timer` takes 0 for nothing pending.
        const TimerId timer = ++lastTimer_;
        pending_[timer] = {startTimer(delay, Qt::PreciseTimer), std::move(action)};
        return timer;
    }

    void cancel(TimerId timer) override {
        if (const auto cancelled = pending_.extract(timer))
            killTimer(cancelled.mapped().qtTimer);
    }

private:
    struct Pending {
        int qtTimer = 0;
        std::function<void()> action;
    };

    void timerEvent(QTimerEvent* event) override {
        const auto due = std::ranges::find(pending_, event->timerId(), [](const auto& p) { return p.second.qtTimer; });
        if (due == pending_.end())
            return;
        // Taken out and cancelled before it runs: Qt's timer would repeat, and the action may
        // itself schedule or cancel.
        const std::function<void()> action = std::move(due->second.action);
        cancel(due->first);
        action();
    }

    static constexpr Milliseconds longestWait = 24h; // QTimer counts in an int

    std::map<TimerId, Pending> pending_;
    TimerId lastTimer_ = 0;
};

Clock* replacement = nullptr;

} // namespace

Clock& programClock() {
    static SystemClock system;
    return replacement ? *replacement : system;
}

// Swap while no `Timer` is pending: its `stop` hands the id to the clock then in place.
void setProgramClock(Clock* clock) {
    replacement = clock;
}

void UT_DOEVENTS() {
    programClock().waitUntil([] { return false; }, 0ms);
}

void Timer::once(Milliseconds delay, std::function<void()> action) {
    stop();
    id_ = programClock().schedule(delay, [this, action = std::move(action)] {
        id_ = 0;
        action();
    });
}

void Timer::every(Milliseconds interval, std::function<void()> action) {
    once(interval, [this, interval, action = std::move(action)] {
        // Started again first, so that the action can end the series with `stop()`.
        every(interval, action);
        action();
    });
}

void Timer::stop() {
    if (isRunning())
        programClock().cancel(std::exchange(id_, 0));
}

void ProgressPace::offer() {
    const Milliseconds now = programClock().ticks();
    // With 100 ms and a showing at 1000, an offer at 1030 starts the timer for 70 ms and one at
    // 1060 changes nothing.
    if (!shownAt_ || now - *shownAt_ >= every_)
        showAt(now);
    else if (!late_.isRunning())
        late_.once(*shownAt_ + every_ - now, [this] { showNow(); });
}

void ProgressPace::showNow() {
    showAt(programClock().ticks());
}

void ProgressPace::showAt(Milliseconds now) {
    late_.stop();
    shownAt_ = now;
    show_();
}

} // namespace keldra
