/*
 * Checks the replay buffer against made-up steps whose contents follow from their number, so what
 * comes back can be rebuilt and compared whole. The tests record through recordSteps and read back
 * through heldSteps, or through halfSpeedStep for the slowed display. Each test builds its own
 * buffers for two objects, figure first and ball second, and that order matters because the ball's
 * x carries the step number.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/platform/Log.h"
#include "training/feedback/ReplayBuffer.h"

namespace training {
namespace {

using Step = std::array<ReplayObject, 2>;

// Step n of a made-up match: a figure walking right 2 units a step through clips and frames,
// and the ball, mirrored on odd steps.
Step stepNumber(int n) {
    // Step 257, for example, puts the figure at x 514 in clip 25, frame 7, and the mirrored ball
    // at (257, -257).
    return {{{static_cast<float>(2 * n), 100, static_cast<std::int16_t>(n / 10),
              static_cast<std::int16_t>(n % 10), false, true},
             {static_cast<float>(n), static_cast<float>(-n), 0, 0, n % 2 == 1, true}}};
}

void recordSteps(ReplayBuffer& buffer, int from, int to) {
    for (int n = from; n < to; ++n) buffer.record(stepNumber(n));
}

// Reads each step's number back from the ball's x, then compares both objects with a freshly made
// step, so damage to any other field shows too.
std::vector<int> heldSteps(const ReplayBuffer& buffer) {
    std::vector<int> held;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const auto s = buffer.step(i);
        held.push_back(static_cast<int>(s[1].x));
        EXPECT_EQ((Step{s[0], s[1]}), stepNumber(held.back())) << "step " << i;
    }
    return held;
}

std::vector<int> range(int from, int to) {
    std::vector<int> r;
    for (int n = from; n < to; ++n) r.push_back(n);
    return r;
}

TEST(ReplayBufferTest, HoldsTheLastFourSecondsOldestFirst) {
    struct Case {
        const char* what;
        int recorded;
        std::vector<int> held;
    };
    // The capacity is 240 steps: after 257 the oldest 17 are gone, and after 1000 the first held
    // is 760.
    const Case cases[] = {
        {"nothing yet", 0, {}},
        {"a match shorter than 4 s", 100, range(0, 100)},
        {"exactly full", 240, range(0, 240)},
        {"wrapped once, partly", 257, range(17, 257)},
        {"wrapped many times", 1000, range(760, 1000)},
    };
    for (const auto& c : cases) {
        ReplayBuffer buffer(2);
        recordSteps(buffer, 0, c.recorded);
        EXPECT_EQ(heldSteps(buffer), c.held) << c.what;
        EXPECT_EQ(buffer.halfSpeedSteps(), 2 * c.held.size()) << c.what;
    }
}

TEST(ReplayBufferTest, WhatItHoldsDependsOnlyOnTheLastStepsNotOnWhereItWrapped) {
    ReplayBuffer longMatch(2), lastSteps(2);
    recordSteps(longMatch, 0, 1000);
    recordSteps(lastSteps, 760, 1000);
    // Must match before the loop, which uses one buffer's count to index both.
    ASSERT_EQ(longMatch.halfSpeedSteps(), lastSteps.halfSpeedSteps());
    Step a, b;
    for (std::size_t k = 0; k < longMatch.halfSpeedSteps(); ++k) {
        longMatch.halfSpeedStep(k, a);
        lastSteps.halfSpeedStep(k, b);
        ASSERT_EQ(a, b) << "display step " << k;
    }
}

TEST(ReplayBufferTest, ClearStartsAfresh) {
    ReplayBuffer buffer(2);
    // 300 steps exceed the capacity, so clearing is tried on a buffer that has already dropped its
    // oldest 60.
    recordSteps(buffer, 0, 300);
    buffer.clear();
    EXPECT_EQ(buffer.size(), 0u);
    recordSteps(buffer, 5, 8);
    EXPECT_EQ(heldSteps(buffer), range(5, 8));
}

TEST(ReplayBufferTest, HalfSpeedShowsEachStepThenTheWayToTheNext) {
    ReplayBuffer buffer(2);
    recordSteps(buffer, 0, 3);
    // Step 3: the figure hides, the ball jumps back (a reset).
    buffer.record(Step{{{6, 100, 0, 3, false, false}, {500, 500, 0, 0, false, true}}});
    // Even display steps are recorded ones, odd ones lie between. From step 1 to 2 the figure's x
    // is (2 + 4) / 2 = 3.
    const std::vector<Step> expected{
        stepNumber(0),
        {{{1, 100, 0, 0, false, true}, {0.5f, -0.5f, 0, 0, false, true}}},  // halfway, step 0's
        stepNumber(1),                                                      // frame and facing
        {{{3, 100, 0, 1, false, true}, {1.5f, -1.5f, 0, 0, true, true}}},
        stepNumber(2),
        {{{4, 100, 0, 2, false, true}, {2, -2, 0, 0, false, true}}},  // holds: hidden, jumping
        {{{6, 100, 0, 3, false, false}, {500, 500, 0, 0, false, true}}},
        {{{6, 100, 0, 3, false, false}, {500, 500, 0, 0, false, true}}},  // the last held
    };
    ASSERT_EQ(buffer.halfSpeedSteps(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        Step out;
        buffer.halfSpeedStep(k, out);
        EXPECT_EQ(out, expected[k]) << "display step " << k;
    }
}

TEST(ReplayBufferTest, AStepOfTheWrongSizeIsRefusedAndChangesNothing) {
    // Has to live through the deliberate misuse below.
    engine::MisuseTolerated tolerated;
    ReplayBuffer buffer(2);
    recordSteps(buffer, 0, 2);
    const std::array<ReplayObject, 3> tooMany{};
    buffer.record(tooMany);
    buffer.record(std::span<const ReplayObject>{});
    EXPECT_EQ(heldSteps(buffer), range(0, 2));
    // Two steps are held, so index 2 is one past the newest and gives an empty step.
    EXPECT_TRUE(buffer.step(2).empty());

    // Object counts out of range are clamped: 0 becomes 1, and 9 becomes MAX_OBJECTS.
    EXPECT_EQ(ReplayBuffer(0).objects(), 1u);
    EXPECT_EQ(ReplayBuffer(9).objects(), ReplayBuffer::MAX_OBJECTS);
}

}  // namespace
}  // namespace training
