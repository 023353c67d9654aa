/*
 * Checks the backend that makes no sound but records what was asked of it. Requests end up in
 * calls(), each playback in a record found by its handle, and time moves only through update(), so
 * the expected times can be compared without waiting. define() gives a sound a length without a
 * file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/SilentBackend.h"
#include "tests/engine/audio/TestSounds.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

using Kind = SilentBackend::CallKind;
using Handle = AudioBackend::Handle;

TEST(SilentBackendTest, RecordsEveryRequestInOrderWithWhatCameOfIt) {
    const test::TempFolder dir;
    test::writeFile(dir / "kick.wav", test::wavBytes({.frames = 44100}));
    SilentBackend audio;
    ASSERT_TRUE(audio.load("kick", (dir / "kick.wav").string()));
    audio.load("gone", (dir / "gone.ogg").string());
    const Handle h = audio.play("kick", 250, 2, 0.5);
    audio.setGain(h, 0.25);
    audio.play("gone");
    audio.stop(h);
    audio.stop(h);

    // One row per call, in the order made above. Refused requests are recorded too, with ok false:
    // a failed play() has handle 0, while the second stop() still names the sound its handle
    // belonged to. Fields that a kind of call does not use stay 0.
    struct Expected {
        Kind kind;
        std::string id;
        Handle handle;
        int startMs, repetitions;
        double gain;
        bool ok;
    };
    const Expected expected[] = {
        {Kind::Load, "kick", 0, 0, 0, 0, true},     {Kind::Load, "gone", 0, 0, 0, 0, false},
        {Kind::Play, "kick", h, 250, 2, 0.5, true}, {Kind::SetGain, "kick", h, 0, 0, 0.25, true},
        {Kind::Play, "gone", 0, 0, 0, 1, false},    {Kind::Stop, "kick", h, 0, 0, 0, true},
        {Kind::Stop, "kick", h, 0, 0, 0, false},
    };
    // Fatal, because the loop below indexes calls() by the length of the table.
    ASSERT_EQ(audio.calls().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& call = audio.calls()[i];
        const auto& e = expected[i];
        EXPECT_EQ(call.kind, e.kind);
        EXPECT_EQ(call.id, e.id);
        EXPECT_EQ(call.handle, e.handle);
        EXPECT_EQ(call.startMs, e.startMs);
        EXPECT_EQ(call.repetitions, e.repetitions);
        EXPECT_DOUBLE_EQ(call.gain, e.gain);
        EXPECT_EQ(call.ok, e.ok);
    }
}

TEST(SilentBackendTest, PlaybackRecordsKeepTheStartingAndTheCurrentGain) {
    SilentBackend audio;
    audio.define("music", 20);
    const Handle h = audio.play("music", 0, 1000, 1);
    audio.setGain(h, 0.3);
    audio.update(2.5);
    const auto* p = audio.playback(h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->id, "music");
    EXPECT_EQ(p->repetitions, 1000);
    EXPECT_DOUBLE_EQ(p->startGain, 1);
    EXPECT_DOUBLE_EQ(p->gain, 0.3);
    EXPECT_DOUBLE_EQ(p->startedAt, 0);
    // The first pass and 1000 repetitions make 1001 passes of 20 s.
    EXPECT_DOUBLE_EQ(p->endsAt, 20 * 1001);
    EXPECT_DOUBLE_EQ(audio.now(), 2.5);
}

TEST(SilentBackendTest, GainsAfterTheEndAreIgnored) {
    SilentBackend audio;
    audio.define("click", 0.05);
    const Handle h = audio.play("click", 0, 0, 0.8);
    audio.update(0.1);
    audio.setGain(h, 0.1);
    EXPECT_DOUBLE_EQ(audio.playback(h)->gain, 0.8);
    EXPECT_FALSE(audio.calls().back().ok);
    // The end is the exact 0.05 s of the sound, not the 0.1 s at which update() noticed it. The
    // record can still be read after the playback is over.
    EXPECT_DOUBLE_EQ(audio.playback(h)->endsAt, 0.05);
}

// Negative gains and NaN become 0, while a gain above 1 is kept. play() and setGain() must both
// apply this, so every value goes through each.
TEST(SilentBackendTest, GainsAreNeverNegativeNorNotANumber) {
    const struct {
        double asked, taken;
    } cases[] = {{0.5, 0.5},
                 {2.0, 2.0},
                 {-1.0, 0.0},
                 {std::nan(""), 0.0},
                 {-std::numeric_limits<double>::infinity(), 0.0}};
    SilentBackend audio;
    audio.define("tone", 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const Handle h = audio.play("tone", 0, 0, c.asked);
        EXPECT_DOUBLE_EQ(audio.playback(h)->startGain, c.taken);
        audio.setGain(h, c.asked);
        EXPECT_DOUBLE_EQ(audio.playback(h)->gain, c.taken);
    }
}

TEST(SilentBackendTest, StopAndEvictionEndThePlaybackRecordAtThatTime) {
    SilentBackend audio;
    audio.define("long", 100);
    std::vector<Handle> handles;
    // The <= starts one playback more than there are channels. Each round plays before it moves
    // the clock, so the extra one starts, and evicts handles[0], at 0.5 * CHANNELS seconds.
    for (int i = 0; i <= AudioBackend::CHANNELS; ++i) {
        handles.push_back(audio.play("long"));
        audio.update(0.5);
    }
    EXPECT_DOUBLE_EQ(audio.playback(handles[0])->endsAt, 0.5 * AudioBackend::CHANNELS);
    audio.stop(handles[1]);
    // Without the stop this record would end at 100.5 s, since it started at 0.5 s.
    EXPECT_DOUBLE_EQ(audio.playback(handles[1])->endsAt, audio.now());
    EXPECT_EQ(audio.playbacks().size(), handles.size());
}

TEST(SilentBackendTest, TimeOnlyGoesForward) {
    SilentBackend audio;
    audio.define("tone", 1);
    const Handle h = audio.play("tone");
    // A negative step must leave the clock alone; if it counted, now() would be -4.5 after the
    // next update.
    audio.update(-5);
    audio.update(0.5);
    EXPECT_DOUBLE_EQ(audio.now(), 0.5);
    EXPECT_TRUE(audio.isPlaying(h));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Ten thousand matches' worth of kicks keep the record at its bounds, and what is still on a
// channel is never forgotten.
TEST(SilentBackendTest, TheRecordStaysBoundedOverALongRun) {
    SilentBackend audio;
    audio.define("music", 1000);
    audio.define("kick", 0.2);
    // Lasts 1001 passes of 1000 s, far more than the 2500 s the loop below covers, so it stays on
    // its channel throughout.
    const Handle music = audio.play("music", 0, 1000, 0.3);
    Handle last = AudioBackend::NONE;
    // Makes 100000 calls in all. A kick lasts 0.2 s and a new one starts every 0.05 s, so about
    // four overlap while the earlier ones turn into finished records.
    for (int i = 0; i < 50000; ++i) {
        last = audio.play("kick");
        audio.setGain(last, 0.5);
        audio.update(0.05);
    }
    EXPECT_EQ(audio.calls().size(), SilentBackend::kKeptCalls);
    // Running playbacks come on top of the finished ones that are kept, hence the sum.
    EXPECT_LE(audio.playbacks().size(), AudioBackend::CHANNELS + SilentBackend::kKeptPlaybacks);
    // This is the oldest record of all, so dropping simply by age would have lost it long ago.
    ASSERT_NE(audio.playback(music), nullptr);
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_DOUBLE_EQ(audio.playback(music)->startGain, 0.3);
    ASSERT_NE(audio.playback(last), nullptr);
    EXPECT_DOUBLE_EQ(audio.playback(last)->gain, 0.5);
    EXPECT_EQ(audio.calls().back().kind, SilentBackend::CallKind::SetGain);
    audio.stop(music);
    EXPECT_FALSE(audio.isPlaying(music));
}

}  // namespace
}  // namespace engine
