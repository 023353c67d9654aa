// What every backend does alike: the silent one on its virtual clock and OpenAL mixing on its
// loopback device, both driven by update() alone, so the timings are exact.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SilentBackend.h"
#include "tests/engine/audio/TestSounds.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/engine/store/TraceCapture.h"

namespace engine {
namespace {

using Handle = AudioBackend::Handle;

enum class Kind { Silent, OpenAlLoopback };

std::string kindName(Kind kind) {
    return kind == Kind::Silent ? "Silent" : "OpenAlLoopback";
}

// Clips last 0.1 s or more, so a step of 10 ms puts several updates inside even the shortest one
// and lets a test look shortly before and after its end.
constexpr double STEP = 0.01;  // the tests' update interval

// Owns the backend under test together with the folder its sounds are read from. A test reaches
// the backend itself through the arrow, as in backend->play(), and this wrapper through the dot,
// as in backend.advance(). The folder is declared before the backend, so it is created first and
// removed only after the backend is gone.
class Backend {
  public:
    // Opens the backend first, because write() both creates a file and loads it through backend_.
    explicit Backend(Kind kind) {
        if (kind == Kind::Silent) {
            backend_ = std::make_unique<SilentBackend>();
        } else {
            backend_ = OpenAlBackend::open(OpenAlBackend::Output::Loopback);
        }
        // With no backend there is nothing to load into. The object then stays empty and tests
        // false, so a test can fail with a message instead of calling through a null pointer.
        if (!backend_) return;
        write("short", {.frames = 4410});                   // 0.1 s
        write("long", {.frames = 44100});                   // 1 s
        write("stereo", {.channels = 2, .frames = 22050});  // 0.5 s
    }
    AudioBackend* operator->() const { return backend_.get(); }
    explicit operator bool() const { return backend_ != nullptr; }
    std::string path(const std::string& name) const { return (dir_ / (name + ".wav")).string(); }

    // Lets virtual time pass in update steps.
    void advance(double seconds) {
        // Adding 0.01 over and over is inexact, so the sum can end a hair below the target and
        // would then cost one update too many. The 1e-9 of slack prevents that: advance(0.06)
        // makes six updates, not seven. A time that is no multiple of STEP is rounded up to the
        // next step.
        for (double t = 0; t < seconds - 1e-9; t += STEP) backend_->update(STEP);
    }

  private:
    void write(const std::string& id, const test::WavShape& shape) {
        test::writeFile(dir_ / (id + ".wav"), test::wavBytes(shape));
        // The result of load() is not checked here; LoadedSoundsKnowTheirLength covers it through
        // has() and length().
        backend_->load(id, path(id));
    }
    test::TempFolder dir_;
    std::unique_ptr<AudioBackend> backend_;
};

// Runs each test once per kind of backend, with a fresh trace and a freshly loaded backend every
// time.
class BackendBehaviourTest : public ::testing::TestWithParam<Kind> {
  protected:
    // A fatal assertion has to sit in a void function, so the check is here and not in a
    // constructor. If it fails, GoogleTest skips the test body, which can therefore use backend
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(backend) << "no " << kindName(GetParam()) << " backend"; }
    // Declared before backend, so it exists before the backend is opened and its sounds are
    // loaded, and it outlives the backend.
    test::TraceCapture trace;
    Backend backend{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Backends, BackendBehaviourTest,
                         ::testing::Values(Kind::Silent, Kind::OpenAlLoopback),
                         [](const auto& info) { return kindName(info.param); });

TEST_P(BackendBehaviourTest, LoadedSoundsKnowTheirLength) {
    EXPECT_TRUE(backend->has("short"));
    EXPECT_NEAR(backend->length("short"), 0.1, 1e-9);
    EXPECT_NEAR(backend->length("stereo"), 0.5, 1e-9);
    EXPECT_FALSE(backend->has("nothing"));
    // An unknown sound has length zero, so has() is what tells it from a loaded one.
    EXPECT_EQ(backend->length("nothing"), 0.0);
}

// The first pass runs from startMs to the end of the 100 ms sound, and each repetition adds a
// whole pass from 0. For {50, 2} that is 0.05 + 2 * 0.1 = 0.25 s. With {150, 1} the first pass has
// nothing to play, which leaves the one repetition, 0.1 s.
struct Timing {
    int startMs, repetitions;
    double seconds;  // how long the playback is heard
};

// A fixture of its own, since its parameter pairs a kind of backend with a timing. The tests
// therefore build their Backend themselves.
class PlaybackTimingTest : public ::testing::TestWithParam<std::tuple<Kind, Timing>> {};

TEST_P(PlaybackTimingTest, PlaysFromTheStartPositionThenRepeatsWholePasses) {
    const auto [kind, timing] = GetParam();
    Backend backend(kind);
    ASSERT_TRUE(backend);
    const Handle h = backend->play("short", timing.startMs, timing.repetitions, 1);
    ASSERT_NE(h, AudioBackend::NONE);
    // Looks three steps before the expected end, then three steps after it. For the shortest case,
    // 0.05 s, that means checks at 0.02 s and 0.08 s.
    backend.advance(timing.seconds - 0.03);
    EXPECT_TRUE(backend->isPlaying(h));
    EXPECT_EQ(backend->playingCount(), 1);
    backend.advance(0.06);
    EXPECT_FALSE(backend->isPlaying(h));
    EXPECT_EQ(backend->playingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaybackTimingTest,
    ::testing::Combine(::testing::Values(Kind::Silent, Kind::OpenAlLoopback),
                       ::testing::Values(Timing{0, 0, 0.1},    // the 0.1 s sound once
                                         Timing{50, 0, 0.05},  // its second half
                                         Timing{0, 3, 0.4},    // four passes
                                         Timing{50, 2, 0.25},  // half, then two whole
                                         Timing{150, 1, 0.1}   // a start past the end
                                         )),
    [](const auto& info) {
        // Test names must be unique and made of letters, digits and underscores, so the start is
        // written in whole milliseconds and the seconds are left out.
        const Timing& t = std::get<1>(info.param);
        return kindName(std::get<0>(info.param)) + "_from" + std::to_string(t.startMs) + "_repeat" +
               std::to_string(t.repetitions);
    });

// Two playbacks of one sound get separate handles, and a finished handle must have no effect on
// the other.
TEST_P(BackendBehaviourTest, StopEndsThatPlaybackAlone) {
    const Handle a = backend->play("long", 0, 0, 1);
    const Handle b = backend->play("long", 0, 0, 1);
    ASSERT_NE(a, b);
    backend->stop(a);
    EXPECT_FALSE(backend->isPlaying(a));
    EXPECT_TRUE(backend->isPlaying(b));
    backend->stop(a);  // again, and a handle that never was: nothing happens
    backend->stop(AudioBackend::NONE);
    backend->setGain(a, 0.5);
    EXPECT_TRUE(backend->isPlaying(b));
    EXPECT_EQ(backend->playingCount(), 1);
}

TEST_P(BackendBehaviourTest, GainChangesOfLiveAndFinishedPlaybacksRaiseNoError) {
    const Handle h = backend->play("stereo", 0, 0, 0.3);
    for (const double gain : {0.0, 0.5, 1.0}) backend->setGain(h, gain);
    // The stereo sound lasts 0.5 s, so after 0.6 s the handle belongs to a finished playback and
    // the next setGain() must be harmless.
    backend.advance(0.6);
    backend->setGain(h, 0.2);
    EXPECT_FALSE(trace.has({"failed"})) << trace.text();
}

TEST_P(BackendBehaviourTest, UnknownSoundOrNothingLeftToPlayStartsNothing) {
    EXPECT_EQ(backend->play("nothing", 0, 0, 1), AudioBackend::NONE);
    EXPECT_TRUE(trace.has({"unknown sound", "\"nothing\""})) << trace.text();
    // The sound is exactly 100 ms long, so a start at 100 with no repetitions leaves no frame to
    // play. The caller gets NONE as for an unknown sound; only the trace tells the two reasons
    // apart.
    EXPECT_EQ(backend->play("short", 100, 0, 1), AudioBackend::NONE);
    EXPECT_TRUE(trace.has({"\"short\"", "nothing left to play"})) << trace.text();
    EXPECT_EQ(backend->playingCount(), 0);
}

TEST_P(BackendBehaviourTest, ManyPlaybacksAtOnceThenTheOldestOneShotMakesRoom) {
    std::vector<Handle> handles;
    for (int i = 0; i < AudioBackend::CHANNELS; ++i) handles.push_back(backend->play("long"));
    EXPECT_EQ(backend->playingCount(), AudioBackend::CHANNELS);
    // All channels are taken by one-shots, so this playback can only start by ending the oldest,
    // handles[0]. The count stays at CHANNELS.
    const Handle extra = backend->play("short");
    ASSERT_NE(extra, AudioBackend::NONE);
    EXPECT_FALSE(backend->isPlaying(handles[0]));
    for (std::size_t i = 1; i < handles.size(); ++i) EXPECT_TRUE(backend->isPlaying(handles[i]));
    EXPECT_TRUE(backend->isPlaying(extra));
    EXPECT_EQ(backend->playingCount(), AudioBackend::CHANNELS);
}

TEST_P(BackendBehaviourTest, LoopsKeepTheirChannelsUntilTheirLastPass) {
    std::vector<Handle> loops;
    for (int i = 0; i < AudioBackend::CHANNELS - 1; ++i)
        loops.push_back(backend->play("long", 0, 5));
    // Takes the last channel with two passes of 0.1 s. The loops before it have six passes of 1 s
    // each and reach their last one only after 5 s.
    const Handle twice = backend->play("short", 0, 1);
    EXPECT_EQ(backend->play("stereo"), AudioBackend::NONE);  // every one still repeats
    EXPECT_TRUE(trace.has({"no free channel", "\"stereo\""})) << trace.text();
    backend.advance(0.15);  // the short one is in its second and last pass
    // At 0.15 s only the short sound is in its last pass, so it alone may be evicted, although the
    // loops are older.
    const Handle late = backend->play("stereo");
    ASSERT_NE(late, AudioBackend::NONE);
    EXPECT_FALSE(backend->isPlaying(twice));
    for (const Handle h : loops) EXPECT_TRUE(backend->isPlaying(h));
}

TEST_P(BackendBehaviourTest, FinishedPlaybacksFreeTheirChannels) {
    std::vector<Handle> first;
    for (int i = 0; i < AudioBackend::CHANNELS; ++i) first.push_back(backend->play("short"));
    backend.advance(0.2);
    std::vector<Handle> second;
    for (int i = 0; i < AudioBackend::CHANNELS; ++i) second.push_back(backend->play("long"));
    for (const Handle h : second) EXPECT_TRUE(backend->isPlaying(h));
    // The second batch now holds the channels, and a handle from the first must not be mistaken
    // for the playback that followed it.
    for (const Handle h : first) EXPECT_FALSE(backend->isPlaying(h));
}

TEST_P(BackendBehaviourTest, ReloadReplacesTheSoundAndStopsItsPlaybacks) {
    // Eleven passes of 0.1 s, so this playback is still running when its sound is replaced and can
    // only have ended through the reload.
    const Handle old = backend->play("short", 0, 10);
    const Handle other = backend->play("long");
    ASSERT_TRUE(backend->load("short", backend.path("stereo")));
    EXPECT_FALSE(backend->isPlaying(old));
    EXPECT_TRUE(backend->isPlaying(other));
    EXPECT_NEAR(backend->length("short"), 0.5, 1e-9);
}

TEST_P(BackendBehaviourTest, UnusableFileIsRefusedAndTheEarlierSoundStays) {
    const test::TempFolder dir;
    // Starts with the Ogg signature but holds no stream, so the load gets past a missing file and
    // fails on the content.
    test::writeFile(dir / "bad.ogg", "OggS but no Vorbis in here");
    EXPECT_FALSE(backend->load("short", (dir / "bad.ogg").string()));
    EXPECT_FALSE(backend->load("fresh", (dir / "missing.ogg").string()));
    EXPECT_TRUE(trace.has({"cannot load sound", "\"short\"", "bad.ogg"})) << trace.text();
    EXPECT_TRUE(trace.has({"cannot load sound", "\"fresh\"", "missing.ogg"})) << trace.text();
    // A failed load must neither remove nor alter what the id already stood for, and must not
    // create an entry for a new id.
    EXPECT_NEAR(backend->length("short"), 0.1, 1e-9);
    EXPECT_FALSE(backend->has("fresh"));
    EXPECT_NE(backend->play("short"), AudioBackend::NONE);
}

}  // namespace
}  // namespace engine
