#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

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

/// Handles the events that are waiting, so that windows repaint and an abort is seen.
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

} // namespace keldra
