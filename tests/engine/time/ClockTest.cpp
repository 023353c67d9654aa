#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

TEST(ClockTest, CountsMillisecondsOnlyWhenAdvanced) {
    Clock clock;
    EXPECT_EQ(clock.now(), 0);
    clock.advance(16.75);
    EXPECT_DOUBLE_EQ(clock.now(), 16.75);
    EXPECT_EQ(clock.nowMs(), 16);
    {
        const MisuseTolerated tolerated;
        clock.advance(-5);  // refused: game time never goes back
    }
    EXPECT_DOUBLE_EQ(clock.now(), 16.75);
}

TEST(ClockTest, StepsAddUpExactly) {
    // Summed as doubles, sixty steps of 1000/60 ms fall a hair short of 1000, and a timer due
    // at 1000 would wait one more step.
    Clock clock;
    for (int i = 0; i < 60; ++i) clock.advance(FrameLoop::kStepMs);
    EXPECT_EQ(clock.now(), 1000.0);
    EXPECT_EQ(clock.nowMs(), 1000);
    for (int i = 0; i < 60 * 59; ++i) clock.advance(FrameLoop::kStepMs);
    EXPECT_EQ(clock.now(), 60000.0);
    clock.advance(FrameLoop::kStepMs);
    EXPECT_EQ(clock.nowMs(), 60016);
}

}  // namespace
}  // namespace engine
