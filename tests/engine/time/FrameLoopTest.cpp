/*
 * Drives the frame loop with invented frame times or a set number of steps, so no test waits on
 * real time. The loop moves the clock on by a sixtieth of a second and then calls the step, which
 * passes the new time to the timers and a step's seconds to the juggler. The tests check how many
 * steps a frame runs, the order of work inside one, and the exact step at which a timer fires.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/anim/Timers.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FrameLoop.h"

namespace engine {
namespace {

TEST(FrameLoopTest, RunsWholeStepsAndClampsTheBacklog) {
    // Time short of a step is carried over: at 120 Hz each frame brings half a step, so every
    // second frame runs one. Time beyond the quarter second is dropped, so the frame after the 3 s
    // stall runs 1 step, not more. A negative time runs nothing and leaves no debt.
    const struct {
        const char* name;
        std::vector<double> frames;  // real seconds between display refreshes
        std::vector<int> steps;      // steps run by each
    } cases[] = {
        {"60 Hz display", {1.0 / 60, 1.0 / 60, 1.0 / 60}, {1, 1, 1}},
        {"120 Hz display", {1.0 / 120, 1.0 / 120, 1.0 / 120, 1.0 / 120}, {0, 1, 0, 1}},
        {"30 Hz display", {1.0 / 30, 1.0 / 30}, {2, 2}},
        {"0.1 s hitch", {0.1}, {6}},
        {"stall of 3 s: a quarter second of catch-up", {3.0, 1.0 / 60}, {15, 1}},
        {"exactly the clamp", {0.25}, {15}},
        {"nonsense frame times", {-1.0, 1.0 / 60}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clock clock;
        int ran = 0;
        FrameLoop loop(clock, [&] { ++ran; });
        int total = 0;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const int steps = loop.advance(c.frames[i]);
            EXPECT_EQ(steps, c.steps[i]) << "frame " << i;
            total += steps;
        }
        EXPECT_EQ(ran, total);
        // The clock follows the steps run, not the seconds passed in: the 3 s stall case ends at
        // 16 steps, about 266.67 ms.
        EXPECT_NEAR(clock.now(), total * 1000.0 / 60, 1e-9);
    }
}

TEST(FrameLoopTest, RunStepsAdvancesAVirtualClock) {
    Clock clock;
    std::vector<double> seen;
    FrameLoop loop(clock, [&] { seen.push_back(clock.now()); });
    loop.runSteps(120);
    // nowMs() drops the fraction, so a sum a hair short would read 1999.
    EXPECT_EQ(clock.nowMs(), 2000);
    ASSERT_EQ(seen.size(), 120u);
    EXPECT_NEAR(seen.front(), 1000.0 / 60, 1e-9) << "the clock moves before the step runs";
}

TEST(FrameLoopTest, ComposedStepKeepsTheOrderOfEveryShell) {
    Clock clock;
    Juggler juggler;
    Timers timers;
    std::vector<std::string> log;
    // Both calls are due within the first step of 16.67 ms and fire once, so the second step logs
    // only the three callbacks.
    juggler.delayCall([&] { log.push_back("tween"); }, 0);
    timers.setTimeout([&] { log.push_back("timer"); }, 10);
    FrameLoop loop(clock, FrameLoop::composeStep({
                              .deliverInput = [&] { log.push_back("input"); },
                              .emitFrame = [&] { log.push_back("frame"); },
                              .advanceJuggler =
                                  [&] {
                                      log.push_back("juggler");
                                      juggler.advanceTime(FrameLoop::kStepSeconds);
                                  },
                              .fireTimers = [&] { timers.advanceTo(clock.now()); },
                          }));
    loop.runSteps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "frame", "juggler", "tween", "timer", "input",
                                             "frame", "juggler"}));
}

TEST(FrameLoopTest, TimersOnTheLoopFireAtTheStepThatReachesThem) {
    Clock clock;
    Timers timers;
    std::vector<std::int64_t> firedAt;
    timers.setInterval([&] { firedAt.push_back(clock.nowMs()); }, 1000);
    FrameLoop loop(clock,
                   FrameLoop::composeStep({.fireTimers = [&] { timers.advanceTo(clock.now()); }}));
    // 59 steps reach 983.33 ms; the 60th lands on 1000 exactly.
    loop.runSteps(59);
    EXPECT_TRUE(firedAt.empty());
    loop.runSteps(1);
    loop.runSteps(60);
    EXPECT_EQ(firedAt, (std::vector<std::int64_t>{1000, 2000}));
}

// The clock reads whole sixtieths of a millisecond, so its readings fall on three phases of a
// millisecond: a timeout must wait the same steps from any of them.
TEST(FrameLoopTest, ATimeoutWaitsTheSameStepsWhicheverStepSetsIt) {
    // Each delay is a whole number of steps, such as 50 ms for 3, so the expected step needs no
    // rounding.
    for (const int delayMs : {50, 250, 1000, 3000, 40000}) {
        for (int setAt = 1; setAt <= 6; ++setAt) {
            SCOPED_TRACE(std::to_string(delayMs) + " ms set at step " + std::to_string(setAt));
            Clock clock;
            Timers timers;
            int step = 0, firedAt = 0;
            FrameLoop loop(clock, FrameLoop::composeStep({.fireTimers = [&] {
                               // Counted before the timers run, so a timeout firing here reads
                               // this step's number.
                               ++step;
                               timers.advanceTo(clock.now());
                           }}));
            loop.runSteps(setAt);
            timers.setTimeout([&] { firedAt = step; }, delayMs);
            // The extra step lets a timeout that is one step late record its number instead of
            // leaving 0.
            loop.runSteps(delayMs * 60 / 1000 + 1);
            EXPECT_EQ(firedAt, setAt + delayMs * 60 / 1000);
        }
    }
}

}  // namespace
}  // namespace engine
