/*
 * Checks a bounded sequence that drops its oldest record when a new one would exceed the bound.
 * The tests push past the bound on purpose, then compare what iteration, indexing, erasing and
 * searching give with a plain vector in the same order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/RecordRing.h"

namespace engine {
namespace {

// Copies through the iterators, so each comparison also checks that they run from oldest to
// newest.
std::vector<int> contents(const RecordRing<int>& ring) {
    return {ring.begin(), ring.end()};
}

TEST(RecordRingTest, KeepsTheLatestInOrderAtItsBound) {
    RecordRing<int> ring(3);
    EXPECT_TRUE(ring.empty());
    for (int i = 1; i <= 2; ++i) ring.push_back(i);
    EXPECT_EQ(contents(ring), (std::vector<int>{1, 2}));
    for (int i = 3; i <= 7; ++i) ring.push_back(i);
    EXPECT_EQ(contents(ring), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(ring.front(), 5);
    EXPECT_EQ(ring.back(), 7);
    // Indexes count from the oldest record kept: of 5, 6, 7, index 1 is 6.
    EXPECT_EQ(ring[1], 6);
    ring.clear();
    EXPECT_TRUE(ring.empty());
    ring.push_back(8);
    EXPECT_EQ(contents(ring), (std::vector<int>{8}));
}

TEST(RecordRingTest, ErasingKeepsTheOthersInOrderWhereverTheRingWrapped) {
    for (int wrapped = 0; wrapped < 4; ++wrapped) {
        for (std::size_t at = 0; at < 4; ++at) {
            SCOPED_TRACE(::testing::Message() << "wrapped " << wrapped << ", erasing " << at);
            RecordRing<int> ring(4);
            // Zero to three pushes beyond the bound move the oldest record to a different place
            // each time. With four positions to erase, that makes 16 combinations.
            for (int i = 0; i < 4 + wrapped; ++i) ring.push_back(i);
            std::vector<int> expected(ring.begin(), ring.end());
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
            ring.erase(at);
            EXPECT_EQ(contents(ring), expected);
            // Three of four records are left after the erase, so this push must drop nothing.
            ring.push_back(100);
            expected.push_back(100);
            EXPECT_EQ(contents(ring), expected);
        }
    }
}

TEST(RecordRingTest, SearchesInOrderLikeASortedVector) {
    RecordRing<int> ring(5);
    for (int i = 0; i < 8; ++i) ring.push_back(10 * i);  // 30 .. 70, wrapped
    // The ring holds 30, 40, 50, 60, 70. The first value not below 45 is 50 at distance 2, and for
    // 80 there is none, which gives end().
    const auto it = std::lower_bound(ring.begin(), ring.end(), 45);
    ASSERT_NE(it, ring.end());
    EXPECT_EQ(*it, 50);
    EXPECT_EQ(it - ring.begin(), 2);
    EXPECT_EQ(std::lower_bound(ring.begin(), ring.end(), 80), ring.end());
}

TEST(RecordRingTest, ADroppedRecordLetsGoOfWhatItHeld) {
    RecordRing<std::string> ring(2);
    ring.push_back(std::string(100, 'a'));
    ring.push_back("b");
    ring.push_back("c");  // the long one goes
    EXPECT_EQ(ring.front(), "b");
    EXPECT_EQ(ring[0].size(), 1u);
}

}  // namespace
}  // namespace engine
