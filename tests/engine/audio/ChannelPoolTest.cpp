/*
 * Checks how a pool hands out a fixed number of channels without playing any sound. A claim yields
 * a channel and a new handle, and names the playback it evicted, if there was one. A new claim may
 * be evicted until setLastPass() marks it as still looping.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/ChannelPool.h"

namespace engine {
namespace {

TEST(ChannelPoolTest, FreeChannelsFirstThenTheOneIdleLongest) {
    ChannelPool pool(3);
    std::set<int> channels;
    for (int i = 0; i < 3; ++i) {
        const auto claim = pool.claim();
        ASSERT_TRUE(claim);
        EXPECT_EQ(claim->evicted, AudioBackend::NONE);
        channels.insert(claim->channel);
    }
    EXPECT_EQ(channels.size(), 3u);
    // Channel 2 is released first and so has been idle longer; taking the lowest free number would
    // give 0 instead.
    pool.release(2);
    pool.release(0);
    EXPECT_EQ(pool.claim()->channel, 2);
    EXPECT_EQ(pool.claim()->channel, 0);
    EXPECT_EQ(pool.busyCount(), 3);
}

TEST(ChannelPoolTest, FullPoolEvictsTheOldestInItsLastPass) {
    ChannelPool pool(3);
    const auto a = pool.claim(), b = pool.claim(), c = pool.claim();
    pool.setLastPass(a->channel, false);  // a still loops: it keeps its channel
    const auto d = pool.claim();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->evicted, b->handle);
    EXPECT_EQ(d->channel, b->channel);
    EXPECT_FALSE(pool.find(b->handle));
    EXPECT_EQ(pool.find(d->handle), b->channel);
    // Now a still loops and b is gone, which makes c the oldest that may go, ahead of d.
    EXPECT_EQ(pool.claim()->evicted, c->handle);
}

TEST(ChannelPoolTest, NothingIsEvictedWhileEveryPlaybackLoops) {
    ChannelPool pool(2);
    for (int i = 0; i < 2; ++i) pool.setLastPass(pool.claim()->channel, false);
    EXPECT_FALSE(pool.claim());
}

TEST(ChannelPoolTest, HandlesAreNeverReused) {
    ChannelPool pool(1);
    std::set<AudioBackend::Handle> handles;
    for (int i = 0; i < 5; ++i) {
        const auto claim = pool.claim();
        handles.insert(claim->handle);
        // Releasing only on even rounds makes later claims alternate between a free channel and an
        // eviction, so handles are compared across both ways.
        if (i % 2 == 0) pool.release(claim->channel);
    }
    EXPECT_EQ(handles.size(), 5u);
    EXPECT_EQ(handles.count(AudioBackend::NONE), 0u);
    EXPECT_FALSE(pool.find(AudioBackend::NONE));
}

}  // namespace
}  // namespace engine
