#include <gtest/gtest.h>

#include "engine/audio/PlaybackPlan.h"

namespace engine {
namespace {

// A sound of 2 s at 1 kHz, so that frames read as milliseconds.
const SoundFormat TWO_SECONDS{1, 1000, 2000};

struct PlanCase {
    int startMs, repetitions;
    std::int64_t startFrame;
    int passesAfter;
    double seconds, lastPassStarts;
};

class PlaybackPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlaybackPlanTest, StartAndRepetitionsGiveTheLengthOfThePlayback) {
    const PlanCase& c = GetParam();
    const auto plan = PlaybackPlan::make(TWO_SECONDS, c.startMs, c.repetitions);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->startFrame, c.startFrame);
    EXPECT_EQ(plan->repetitions, c.passesAfter);
    EXPECT_DOUBLE_EQ(plan->seconds(TWO_SECONDS), c.seconds);
    EXPECT_DOUBLE_EQ(plan->lastPassStarts(TWO_SECONDS), c.lastPassStarts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaybackPlanTest,
    ::testing::Values(PlanCase{0, 0, 0, 0, 2.0, 0.0},              // once
                      PlanCase{500, 0, 500, 0, 1.5, 0.0},          // from a start position
                      PlanCase{0, 1000, 0, 1000, 2002.0, 2000.0},  // the game's loops
                      PlanCase{500, 2, 500, 2, 5.5, 3.5},  // repetitions go back to 0, not 500
                      PlanCase{-40, -3, 0, 0, 2.0, 0.0},   // negatives count as 0
                      PlanCase{2000, 1, 0, 0, 2.0, 0.0},   // start at the end skips a pass
                      PlanCase{9000, 3, 0, 2, 6.0, 4.0}),
    [](const auto& info) {
        return "from" + std::to_string(info.param.startMs < 0 ? 0 : info.param.startMs) +
               "_repeat" + std::to_string(info.param.repetitions < 0 ? 0 : info.param.repetitions) +
               (info.param.startMs < 0 ? "_negative" : "");
    });

TEST(PlaybackPlanTest, NothingToPlayGivesNone) {
    EXPECT_FALSE(PlaybackPlan::make(TWO_SECONDS, 2000, 0));
    EXPECT_FALSE(PlaybackPlan::make(TWO_SECONDS, 5000, 0));
    EXPECT_FALSE(PlaybackPlan::make(SoundFormat{1, 1000, 0}, 0, 5));
}

}  // namespace
}  // namespace engine
