/*
 * Checks time-outs and pauses against the test clock.
 */
#include "shell/waits.h"

#include "support/program_test.h"

namespace keldra::test {
namespace {

using Waits = ProgramTest;

TEST_F(Waits, TimeOutKeepsItsLengthWhereA32BitCounterWouldWrap) {
    // About 5 s before 2^32 ms, so the 10 s limit ends beyond it.
    clock.advance(Milliseconds(0xFFFFFFFF) - 5s);
    TimeOutRecord timeOut{.LimitSeconds = 10};
    TimeOutInit(timeOut);
    clock.advance(9999ms);
    EXPECT_FALSE(TimeOutCheck(timeOut));
    clock.advance(2ms);
    EXPECT_TRUE(TimeOutCheck(timeOut));
}

TEST_F(Waits, PausesLastTheirTimeAndLetTimersRun) {
    int runs = 0;
    Timer timer;
    timer.every(1s, [&] { ++runs; });
    PAUSE(3);
    MSPAUSE(300);
    // 3 s + 300 ms; the timer fires at 1, 2 and 3 s.
    EXPECT_EQ(clock.ticks(), 3300ms);
    EXPECT_EQ(runs, 3);
}

} // namespace
} // namespace keldra::test
