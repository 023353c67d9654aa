#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "CountingAllocator.h"
#include "engine/audio/SilentBackend.h"
#include "training/feedback/DecisionLog.h"
#include "training/feedback/PitchFigures.h"
#include "training/feedback/ReplayBuffer.h"
#include "training/game/Ball.h"
#include "training/game/Player.h"

namespace training {
namespace {

using testing::AllocationCount;

// A pointer the optimiser must assume is read, so no allocation below can be elided.
void* volatile sink = nullptr;

TEST(AllocationCountTest, SeesTheAllocationsOfContainers) {
    std::size_t seen = 0;
    {
        AllocationCount count;
        std::vector<int> v(100);
        sink = v.data();
        auto p = std::make_unique<std::array<char, 64>>();
        sink = p.get();
        seen = count.count();
    }
    // One buffer for the vector, sized at construction so it never regrows, and one for the array.
    EXPECT_EQ(seen, 2u);
}

TEST(FeedbackAllocationTest, RecordingAndReplayingStepsAllocatesNothing) {
    ReplayBuffer buffer(ReplayBuffer::MAX_OBJECTS);
    std::array<ReplayObject, ReplayBuffer::MAX_OBJECTS> step{};
    std::array<ReplayObject, ReplayBuffer::MAX_OBJECTS> shown{};
    std::size_t seen = 0;
    {
        AllocationCount count;
        // Filling, wrapping many times over, and reading back at half speed.
        for (int n = 0; n < 3 * static_cast<int>(ReplayBuffer::STEPS) + 17; ++n) {
            for (auto& o : step) o.x = static_cast<float>(n);
            buffer.record(step);
        }
        for (std::size_t k = 0; k < buffer.halfSpeedSteps(); ++k) buffer.halfSpeedStep(k, shown);
        // Clearing and recording again stay inside the count, so a clear that gave up its storage
        // and had to allocate it anew would show.
        buffer.clear();
        buffer.record(step);
        seen = count.count();
    }
    EXPECT_EQ(seen, 0u);
    // The loop runs 3 * STEPS + 17 times from 0, so the newest step holds 3 * STEPS + 16. shown
    // was last filled before the clear and keeps that step.
    EXPECT_EQ(shown[0].x, 3 * static_cast<float>(ReplayBuffer::STEPS) + 16);
}

TEST(FeedbackAllocationTest, RecordingWhatTheFiguresAndTheBallShowAllocatesNothing) {
    // Five of the side, two defenders and the ball, as in a "5v2" match (no art: the figures
    // show their stand-in clips, which the recording reads the same way).
    PitchFigures::Pitch pitch;
    // Angles of 0, 72, 144, 216 and 288 spread the five evenly round the circle. Only index 1 is
    // marked as the player, and pitch.me below must point to that same object.
    for (int i = 0; i < 5; ++i) {
        pitch.outPlayers.push_back(std::make_shared<Player>(
            Record{{"type", "playerOut"}, {"id", i}, {"angle", 72 * i}, {"isPlayer", i == 1}}));
    }
    for (int i = 0; i < 2; ++i) {
        pitch.inPlayers.push_back(
            std::make_shared<Player>(Record{{"type", "playerIn"}, {"id", i}}));
    }
    pitch.ball = std::make_shared<Ball>(Record{{"scale", 1}});
    pitch.me = pitch.outPlayers[1];
    const PitchFigures figures(pitch);
    ReplayBuffer buffer(figures.objects());
    std::array<ReplayObject, ReplayBuffer::MAX_OBJECTS> step{};
    // The array has the maximum size so it needs no heap; the span narrows it to the object count
    // the buffer was made with.
    const std::span<ReplayObject> objects(step.data(), figures.objects());
    std::size_t seen = 0;
    {
        AllocationCount count;
        for (int n = 0; n < 3 * static_cast<int>(ReplayBuffer::STEPS); ++n) {
            // A new x on each pass lets the checks below tell which step a slot holds.
            for (const auto& p : pitch.outPlayers) p->setPosition(static_cast<float>(n), 10);
            figures.capture(objects);
            buffer.record(objects);
        }
        seen = count.count();
    }
    EXPECT_EQ(seen, 0u);
    // Three times as many steps went in, so the oldest were overwritten. Step 0 is the oldest one
    // kept and STEPS - 1 the newest, whose x is the last n.
    ASSERT_EQ(buffer.size(), ReplayBuffer::STEPS);
    EXPECT_EQ(buffer.step(ReplayBuffer::STEPS - 1)[0].x,
              3 * static_cast<float>(ReplayBuffer::STEPS) - 1);
    // Objects come in the order outer players 0 to 4, inner players 5 and 6, then the ball at 7.
    EXPECT_EQ(buffer.step(0)[7].clip, 0);  // the ball
    EXPECT_EQ(buffer.step(0)[0].clip,
              Player::clipId(AnimationType::Idle, pitch.outPlayers[0]->currentRotation));
}

TEST(FeedbackAllocationTest, AppendingDecisionsAllocatesNothingUpToTheCapacity) {
    DecisionLog log;
    const auto late = DecisionRecord::clockRanOut(DecisionKind::pass, 7000, 100.0);
    const auto record = DecisionRecord::spot(DecisionKind::position, 900, 20, 80, 120, 60, 32);
    std::size_t seen = 0;
    int summed = 0;
    {
        AllocationCount count;
        // Odd indices add the late record and even ones the spot, filling the log exactly to its
        // capacity.
        for (std::size_t i = 0; i < DecisionLog::CAPACITY; ++i) log.add(i % 2 ? late : record);
        summed = log.summary().count;
        log.clear();  // a restart, then a second match
        for (std::size_t i = 0; i < DecisionLog::CAPACITY; ++i) log.add(record);
        seen = count.count();
    }
    EXPECT_EQ(seen, 0u);
    // The sum was taken before the clear and covers the first match; the size on the next line
    // covers the second.
    EXPECT_EQ(summed, static_cast<int>(DecisionLog::CAPACITY));
    EXPECT_EQ(log.records().size(), DecisionLog::CAPACITY);
}

// The headless shell's sound device records its calls for tests; past its bounds it drops the
// oldest and allocates nothing, so a long match's kicks cost the count nothing.
TEST(FeedbackAllocationTest, TheSilentDeviceRecordsSoundsWithoutAllocating) {
    engine::SilentBackend audio;
    audio.define("kick1Snd", 0.2);
    const auto kick = [&audio] {
        const auto h = audio.play("kick1Snd");
        audio.setGain(h, 0.5);
        audio.update(0.05);
    };
    for (int i = 0; i < 5000; ++i) kick();  // both records at their bounds
    std::size_t seen = 0;
    {
        AllocationCount count;
        for (int i = 0; i < 5000; ++i) kick();
        seen = count.count();
    }
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(audio.calls().size(), engine::SilentBackend::kKeptCalls);
}

}  // namespace
}  // namespace training
