/*
 * Tests the countdown on a clock set by hand, so every result is exact to the millisecond and
 * nothing waits. The timer reads the clock through a callback, and tick() turns the time passed
 * into the time left.
 */
#include <gtest/gtest.h>

#include "training/game/MatchRules.h"
#include "training/game/TfmTimer.h"

namespace training {
namespace {

struct Clock {
    double ms = 0;
};

TEST(TfmTimer, RunsDownOnTheClockAndStopsAtZero) {
    Clock clock{5000};
    TfmTimer t([&] { return clock.ms; });
    t.startCountDown(40000);
    EXPECT_EQ(t.tick(), 40000);
    clock.ms += 30427;
    // 40000 - 30427 leaves 9573, shown as seconds and whole hundredths.
    EXPECT_EQ(t.tick(), 9573);
    EXPECT_EQ(MatchRules::blitzClockText(t.timeLeft), "09:57");
    clock.ms += 20000;
    EXPECT_EQ(t.tick(), 0);
    EXPECT_EQ(t.timeLeft, 0);
}

TEST(TfmTimer, PenaltiesMayTakeTheBudgetBelowZero) {
    Clock clock{0};
    TfmTimer t([&] { return clock.ms; });
    t.startCountDown(40000);
    clock.ms = 36000;
    EXPECT_EQ(t.tick(), 4000);
    t.reduceTime(5000);
    EXPECT_EQ(t.total_time, 35000);
    // 36000 ms have passed of a budget of 35000: the result is held at 0, not -1000.
    EXPECT_EQ(t.tick(), 0);
    EXPECT_EQ(MatchRules::blitzClockText(t.tick()), "00:00");
}

TEST(TfmTimer, PauseKeepsTheLastTickAndUnpauseResumesFromNow) {
    Clock clock{0};
    TfmTimer t([&] { return clock.ms; });
    t.startCountDown(10000);
    clock.ms = 3000;
    t.tick();
    t.pause();
    // Pausing makes the remaining 7000 the new budget, so the 5000 paused milliseconds cost
    // nothing.
    EXPECT_EQ(t.total_time, 7000);
    clock.ms = 8000;
    t.unpause();
    clock.ms = 9000;
    EXPECT_EQ(t.tick(), 6000);
}

TEST(TfmTimer, RestartGivesTheWholeBudgetAgain) {
    Clock clock{0};
    TfmTimer t([&] { return clock.ms; });
    t.startCountDown(40000);
    clock.ms = 45000;
    EXPECT_EQ(t.tick(), 0);
    t.startCountDown(40000);
    EXPECT_EQ(t.tick(), 40000);
}

}  // namespace
}  // namespace training
