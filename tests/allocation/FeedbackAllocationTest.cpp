#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "CountingAllocator.h"
#include "training/feedback/DecisionLog.h"
#include "training/feedback/ReplayBuffer.h"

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
        buffer.clear();
        buffer.record(step);
        seen = count.count();
    }
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(shown[0].x, 3 * static_cast<float>(ReplayBuffer::STEPS) + 16);
}

TEST(FeedbackAllocationTest, AppendingDecisionsAllocatesNothingUpToTheCapacity) {
    DecisionLog log;
    const auto late = DecisionRecord::clockRanOut(DecisionKind::pass, 7000, 100.0);
    const auto record = DecisionRecord::spot(DecisionKind::position, 900, 20, 80, 120, 60, 32);
    std::size_t seen = 0;
    int summed = 0;
    {
        AllocationCount count;
        for (std::size_t i = 0; i < DecisionLog::CAPACITY; ++i) log.add(i % 2 ? late : record);
        summed = log.summary().count;
        log.clear();  // a restart, then a second match
        for (std::size_t i = 0; i < DecisionLog::CAPACITY; ++i) log.add(record);
        seen = count.count();
    }
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(summed, static_cast<int>(DecisionLog::CAPACITY));
    EXPECT_EQ(log.records().size(), DecisionLog::CAPACITY);
}

}  // namespace
}  // namespace training
