/*
 * Moves a test's time forward by running timers instead of sleeping. `waitUntil` takes turns
 * between `settle`, which handles events while the time stands, and `runNextTimer`, which jumps to
 * the earliest timer within the limit.
 */
#include "support/fake_clock.h"

#include "support/loopback.h"

#include <QAbstractEventDispatcher>

#include <algorithm>

namespace keldra::test {
namespace {

bool handledEvents() {
    return QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
}

/// Handles events until `done` holds, or until none is left and none is on its way; answers `done()`.
bool settle(const std::function<bool()>& done) {
    constexpr int mostRounds = 1000; // an endless flood must not stop the time
    bool allDelivered = false;
    for (int round = 0; round < mostRounds; ++round) {
        // It takes two idle rounds in a row to stop. The first waits for bytes under way, and the
        // second shows that their arrival brought no new events.
        const bool idle = !handledEvents();
        if (done())
            return true;
        if (idle && allDelivered)
            break;
        if (idle)
            awaitLoopbackDelivery();
        allDelivered = idle;
    }
    return false;
}

} // namespace

bool FakeClock::waitUntil(const std::function<bool()>& done, Milliseconds limit) {
    const Milliseconds end = elapsed_ + limit;
    do {
        if (settle(done))
            return true;
    } while (runNextTimer(end));
    // A timer's action may itself have moved the time past `end`, and it must not go back.
    elapsed_ = std::max(elapsed_, end);
    return done();
}

Clock::TimerId FakeClock::schedule(Milliseconds delay, std::function<void()> action) {
    timers_[++lastTimer_] = {elapsed_ + delay, std::move(action)};
    return lastTimer_;
}

void FakeClock::advance(Milliseconds span) {
    waitUntil([] { return false; }, span);
}

bool FakeClock::runNextTimer(Milliseconds latest) {
    // Of timers due at the same moment the first in the map wins, which is the one scheduled
    // first.
    const auto next = std::ranges::min_element(timers_, {}, [](const auto& timer) { return timer.second.due; });
    if (next == timers_.end() || next->second.due > latest)
        return false;
    // Taken out of the map before it runs, so that its action can schedule and cancel timers
    // freely.
    const Pending timer = std::move(timers_.extract(next).mapped());
    elapsed_ = std::max(elapsed_, timer.due);
    timer.action();
    return true;
}

} // namespace keldra::test
