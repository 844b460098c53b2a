/*
 * Checks waiting and timers on the real system clock, and the pacing of progress displays mostly
 * on a fake one. Waits handle events while they last, so timers and queued calls run inside
 * waitUntil. Real-time tests therefore assert only lower bounds or generous upper ones, while the
 * fake clock allows exact times.
 */
#include "platform/clock.h"

#include "support/fake_clock.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

#include <ctime>
#include <memory>

namespace keldra::test {
namespace {

constexpr Milliseconds patience = 60s;

bool never() {
    return false;
}

TEST(SystemClock, WaitLastsItsTimeAndUsesUnderTwoPercentOfACore) {
    // Handles events already pending, so their work is not charged to the measured wait.
    UT_DOEVENTS();
    const Milliseconds start = programClock().ticks();
    const std::clock_t processorStart = std::clock();
    EXPECT_FALSE(programClock().waitUntil(never, 1s));
    EXPECT_LT(std::clock() - processorStart, CLOCKS_PER_SEC / 50);
    EXPECT_GE(programClock().ticks() - start, 999ms);
}

TEST(SystemClock, WaitEndsWithTheEventThatItWaitsFor) {
    bool happened = false;
    QMetaObject::invokeMethod(
        qApp, [&] { happened = true; }, Qt::QueuedConnection);
    const Milliseconds start = programClock().ticks();
    EXPECT_TRUE(programClock().waitUntil([&] { return happened; }, patience));
    EXPECT_LT(programClock().ticks() - start, patience / 2);
}

TEST(SystemClock, WaitEndsWhenItsLimitPassedInsideAnotherWait) {
    Timer timer;
    // The outer limit of 10 ms passes while this action is still waiting. The rescue timer would
    // wake an outer wait that missed its limit, and the test then fails instead of hanging.
    timer.once(0ms, [] { programClock().waitUntil(never, 30ms); });
    Timer rescue;
    rescue.once(patience, [] {});
    EXPECT_FALSE(programClock().waitUntil(never, 10ms));
    EXPECT_TRUE(rescue.isRunning());
}

TEST(SystemClock, TimersRunUnlessStoppedRestartedOrDestroyed) {
    std::string runs;
    Timer stopped, restarted;
    stopped.once(1ms, [&] { runs += "stopped "; });
    stopped.stop();
    // The temporary timer dies at the end of this statement, before its action is due.
    Timer().once(1ms, [&] { runs += "destroyed "; });
    restarted.once(1ms, [&] { runs += "replaced "; });
    restarted.once(20ms, [&] { runs += "restarted"; });

    ASSERT_TRUE(programClock().waitUntil([&] { return !restarted.isRunning(); }, patience));
    EXPECT_EQ(runs, "restarted");
}

TEST(SystemClock, RepeatingTimerCanBeDestroyedByItsOwnAction) {
    int runs = 0;
    auto timer = std::make_unique<Timer>();
    timer->every(1ms, [&] {
        if (++runs == 3)
            timer.reset();
    });
    ASSERT_TRUE(programClock().waitUntil([&] { return !timer; }, patience));
    // Leaves time for a fourth run, which must not come.
    programClock().waitUntil(never, 20ms);
    EXPECT_EQ(runs, 3);
}

TEST(ProgressPace, ShowsAtMostOnceAnIntervalAndWhatWasOfferedLastAnIntervalLater) {
    FakeClock clock;
    std::vector<Milliseconds> shown;
    ProgressPace pace([&] { shown.push_back(clock.ticks()); });
    for (int step = 0; step < 50; ++step) {
        pace.offer();
        clock.advance(7ms);
    }
    // Offers come every 7 ms; the one at 98 ms is held back and shown at 100. The last, at 343 ms,
    // appears at 400.
    EXPECT_THAT(shown, testing::ElementsAre(0ms, 100ms, 200ms, 300ms));
    clock.advance(ProgressPace::interval);
    EXPECT_EQ(shown.back(), 400ms);

    pace.offer();
    clock.advance(1ms);
    // Showing now, at 451 ms, also uses up the offer held since 450, so nothing follows at 500.
    pace.showNow();
    clock.advance(ProgressPace::interval);
    EXPECT_THAT(shown, testing::ElementsAre(0ms, 100ms, 200ms, 300ms, 400ms, 451ms));
}

// A job that handles no events is shown only by what it offers.
TEST(ProgressPace, ABusyJobIsShownOnTheSystemsClock) {
    std::vector<Milliseconds> shown;
    ProgressPace pace([&] { shown.push_back(programClock().ticks()); });
    const Milliseconds start = programClock().ticks();
    while (shown.size() < 3 && programClock().ticks() - start < patience)
        pace.offer();
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_GE(shown[1] - shown[0], ProgressPace::interval);
    EXPECT_GE(shown[2] - shown[1], ProgressPace::interval);
}

} // namespace
} // namespace keldra::test
