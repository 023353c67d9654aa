#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Timers.h"

namespace engine {
namespace {

// Records what fired and at which game time.
struct Firing {
    std::string name;
    double atMs;
    bool operator==(const Firing&) const = default;
};

class TimersTest : public ::testing::Test {
  protected:
    std::function<void()> record(const std::string& name) {
        // The clock is read when the callback runs, and by then it stands at the timer's due time,
        // not at the target of advanceTo().
        return [this, name] { fired.push_back({name, timers.now()}); };
    }
    Timers timers;
    std::vector<Firing> fired;
};

TEST_F(TimersTest, DueTimersFireInTimeOrder) {
    timers.setTimeout(record("late"), 300);
    timers.setTimeout(record("early"), 100);
    timers.setInterval(record("every150"), 150);
    timers.advanceTo(99);
    EXPECT_TRUE(fired.empty());
    timers.advanceTo(400);
    // At 300 both are due, and the timeout goes first. The interval's next turn, at 450, lies
    // beyond 400.
    EXPECT_EQ(fired, (std::vector<Firing>{
                         {"early", 100}, {"every150", 150}, {"late", 300}, {"every150", 300}}));
    EXPECT_EQ(timers.size(), 1u) << "only the interval is left";
}

TEST_F(TimersTest, OverdueIntervalFiresOncePerPeriod) {
    const auto h = timers.setInterval(record("tick"), 30);
    timers.advanceTo(100);
    EXPECT_EQ(fired, (std::vector<Firing>{{"tick", 30}, {"tick", 60}, {"tick", 90}}));
    timers.advanceTo(120);
    EXPECT_EQ(fired.back(), (Firing{"tick", 120}));
    timers.clear(h);
    timers.advanceTo(1000);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(TimersTest, ClearingFromInsideACallback) {
    Timers::Handle self = Timers::kNone, other = Timers::kNone;
    int count = 0;
    // The handle is known only after setInterval() returns, so the callback captures the variable
    // by reference and reads it later.
    self = timers.setInterval(
        [&] {
            if (++count == 2) timers.clear(self);
        },
        10);
    // Shares its due time of 15 with the next timer but was set earlier, so it fires first and
    // clears it.
    timers.setTimeout([&] { timers.clear(other); }, 15);
    other = timers.setTimeout(record("other"), 15);  // same due time, set later: cleared first
    timers.advanceTo(100);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(timers.size(), 0u);
    timers.clear(self);  // clearing a finished handle, or none, does nothing
    timers.clear(Timers::kNone);
}

TEST_F(TimersTest, TimerSetInACallbackCountsFromItsDueTime) {
    // The chained timer is due at 100 + 50 = 150, although the advance runs to 160; counted from
    // there it would be due at 210 and not fire.
    timers.setTimeout([&] { timers.setTimeout(record("chained"), 50); }, 100);
    timers.advanceTo(160);
    EXPECT_EQ(fired, (std::vector<Firing>{{"chained", 150}}));
    EXPECT_DOUBLE_EQ(timers.now(), 160);
}

TEST_F(TimersTest, OneShotIsInactiveOnceFiredAndZeroDelaysWaitForTheNextAdvance) {
    const auto h = timers.setTimeout(record("once"), 0);
    EXPECT_TRUE(timers.isActive(h));
    timers.advanceTo(0);
    EXPECT_TRUE(fired.empty());
    timers.advanceTo(16);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FALSE(timers.isActive(h));

    // A zero interval cannot spin: it fires at most once per millisecond of game time.
    int spins = 0;
    timers.setInterval([&] { ++spins; }, 0);
    timers.advanceTo(26);
    // One call for each millisecond from 17 to 26.
    EXPECT_EQ(spins, 10);
}

// Steps of 1/60 s, as the frame loop advances them: a repeating timer keeps its own place in
// the queue from one period to the next, so it fires on every multiple of its period, after
// a timer that was set earlier for the same time, and it can replace itself from its call.
TEST_F(TimersTest, RepeatedTimersFireOnTimeStepAfterStep) {
    const auto every250 = timers.setInterval(record("every250"), 250);
    timers.setTimeout(record("at500"), 500);
    Timers::Handle replaced = Timers::kNone;
    int calls = 0;
    replaced = timers.setInterval(
        [&] {
            if (++calls < 3) return;
            timers.clear(replaced);
            replaced = timers.setInterval(record("every400"), 400);
        },
        100);
    for (int step = 1; step <= 120; ++step) timers.advanceTo(step * 1000.0 / 60);
    std::vector<Firing> expected;
    for (double t = 250; t <= 2000; t += 250) {
        if (t == 500) expected.push_back({"at500", 500});  // scheduled before the repeat
        expected.push_back({"every250", t});
    }
    // The third call, at 300, set its successor: 700, 1100, 1500, 1900.
    std::vector<Firing> rest;
    for (const auto& f : fired) {
        if (f.name == "every400") rest.push_back(f);
    }
    std::erase_if(fired, [](const Firing& f) { return f.name == "every400"; });
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(rest,
              (std::vector<Firing>{
                  {"every400", 700}, {"every400", 1100}, {"every400", 1500}, {"every400", 1900}}));
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(timers.isActive(every250));
    EXPECT_TRUE(timers.isActive(replaced));
    EXPECT_EQ(timers.size(), 2u);
}

}  // namespace
}  // namespace engine
