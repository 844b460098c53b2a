#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class QDateTime;

namespace keldra {

using Milliseconds = std::chrono::milliseconds;
using namespace std::chrono_literals;

/// The program's only access to time. Tests put a clock of their own in its place.
class Clock {
public:
    using TimerId = int;

    virtual ~Clock() = default;

    /// The local wall-clock time.
    virtual QDateTime now() const = 0;
    /// Time since an arbitrary start; it never goes back.
    virtual Milliseconds ticks() const = 0;

    /// Runs the event loop, without spinning, until `done` holds or the limit has passed; answers `done()`.
    /// `done` is asked again after every event. Any handler can run meanwhile.
    virtual bool waitUntil(const std::function<bool()>& done, Milliseconds limit) = 0;

    /// Runs the action once, from the event loop. Use `Timer`, which cancels itself.
    virtual TimerId schedule(Milliseconds delay, std::function<void()> action) = 0;
    virtual void cancel(TimerId timer) = 0;
};

Clock& programClock();
/// `nullptr` goes back to the system's clock.
void setProgramClock(Clock* clock);

/// Handles the events that are waiting, so that windows repaint and an abort is seen. A wait of no time on the
/// program's clock, and the only spelling of one.
void UT_DOEVENTS();

/// A timer on the program's clock. Starting it again or destroying it cancels what was pending.
class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { stop(); }

    void once(Milliseconds delay, std::function<void()> action);
    /// The interval counts from the start of the previous run.
    void every(Milliseconds interval, std::function<void()> action);
    void stop();
    bool isRunning() const { return id_ != 0; }

private:
    Clock::TimerId id_ = 0;
};

/// Shows a long job's progress at most once an interval, however often the job offers it, so that a job of many small
/// steps spends its time on them and not on its window. What was offered last is shown an interval after the previous
/// showing at the latest, from the event loop if the job offers nothing more by then.
class ProgressPace {
public:
    /// Some ten times a second look smooth.
    static constexpr Milliseconds interval = 100ms;

    explicit ProgressPace(std::function<void()> show, Milliseconds every = interval)
        : show_(std::move(show)), every_(every) {}

    /// Asks the clock and nothing else while the interval runs.
    void offer();
    /// Shows at once, as at a step that the user must see when it begins.
    void showNow();

private:
    void showAt(Milliseconds now);

    std::function<void()> show_;
    Milliseconds every_;
    std::optional<Milliseconds> shownAt_;
    Timer late_;
};

} // namespace keldra
