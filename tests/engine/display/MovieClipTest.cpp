/*
 * Drives a MovieClip by hand with advanceTime and checks the frame it shows after a known amount
 * of time. Frame numbers and texture pointers are compared, so the clip's counter and its visible
 * picture must change together. Besides plain stepping, the tests cover looping, the complete
 * event, play, pause and stop, direct frame changes, bad input and a listener that frees the clip.
 */
#include <gtest/gtest.h>

#include "DisplayTestSupport.h"
#include "engine/display/MovieClip.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Makes n separate textures, each one pixel wider than the last, so a test can tell frames apart
// by pointer.
std::vector<TexturePtr> frames(int n) {
    std::vector<TexturePtr> out;
    for (int i = 0; i < n; ++i) out.push_back(test::blankTexture(i + 1, 1));
    return out;
}

struct StepCase {
    const char* name;
    float fps;
    double step;
    int steps;
    int expectedFrame;  // of a four-frame looping clip
};

class FrameStepping : public ::testing::TestWithParam<StepCase> {};

TEST_P(FrameStepping, ShowsTheFrameOfTheElapsedTime) {
    const StepCase& c = GetParam();
    const auto textures = frames(4);
    MovieClip clip(textures, c.fps);
    // Time is added in separate calls, so rounding errors in the step add up as they would in a
    // running game.
    for (int i = 0; i < c.steps; ++i) clip.advanceTime(c.step);
    EXPECT_EQ(clip.currentFrame(), c.expectedFrame);
    EXPECT_EQ(clip.texture(), textures[c.expectedFrame]);
}

// At 12 fps a frame lasts 1/12 s, which is five steps of 1/60; four steps stay on frame 0. At 10
// fps four frames take 0.4 s, so 0.45 leaves 0.05 and shows frame 0, and 1000.15 is 2500 full
// turns plus 0.15, which is frame 1.
INSTANTIATE_TEST_SUITE_P(Cases, FrameStepping,
                         ::testing::Values(StepCase{"JustBeforeTheFirstChange", 12, 1.0 / 60, 4, 0},
                                           StepCase{"FiveGameStepsPerFrameAt12", 12, 1.0 / 60, 5,
                                                    1},
                                           StepCase{"TwoFramesAt12", 12, 1.0 / 60, 10, 2},
                                           StepCase{"OneFramePerStepAt60", 60, 1.0 / 60, 3, 3},
                                           StepCase{"OneCallCrossesSeveralFrames", 10, 0.35, 1, 3},
                                           StepCase{"LoopsBackToTheStart", 10, 0.45, 1, 0},
                                           StepCase{"LoopsAndGoesOn", 10, 0.55, 1, 1},
                                           StepCase{"ManyTurnsInOneCall", 10, 1000.15, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MovieClip, WithoutLoopStopsOnTheLastFrameAndCompletesOnce) {
    MovieClip clip(frames(4), 10);
    clip.setLoop(false);
    int completions = 0;
    clip.addEventListener("complete", [&](Event&) { ++completions; });

    clip.advanceTime(0.35);
    EXPECT_EQ(clip.currentFrame(), 3);
    EXPECT_EQ(completions, 0);  // the last frame still has its time to show
    // This brings the total to 0.4 s, the end of the fourth frame.
    clip.advanceTime(0.05);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(clip.isPlaying());
    // More time after the end must neither move the frame nor send a second event.
    clip.advanceTime(1);
    EXPECT_EQ(clip.currentFrame(), 3);
    EXPECT_EQ(completions, 1);

    // Playing a finished clip starts it over.
    clip.play();
    EXPECT_EQ(clip.currentFrame(), 0);
    clip.advanceTime(0.15);
    EXPECT_EQ(clip.currentFrame(), 1);
}

TEST(MovieClip, PauseKeepsTheFrameAndPlayGoesOn) {
    MovieClip clip(frames(4), 10);
    clip.advanceTime(0.15);
    clip.pause();
    clip.advanceTime(1);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_FALSE(clip.isPlaying());
    clip.play();
    clip.advanceTime(0.05);  // the half frame left from before the pause
    EXPECT_EQ(clip.currentFrame(), 2);
}

TEST(MovieClip, StopRewindsAndHalts) {
    const auto textures = frames(4);
    MovieClip clip(textures, 10);
    clip.advanceTime(0.25);
    clip.stop();
    EXPECT_EQ(clip.currentFrame(), 0);
    EXPECT_EQ(clip.texture(), textures[0]);
    clip.advanceTime(1);
    EXPECT_EQ(clip.currentFrame(), 0);
}

TEST(MovieClip, SetCurrentFrameClampsAndRestartsThatFramesTime) {
    const auto textures = frames(4);
    MovieClip clip(textures, 10);
    clip.advanceTime(0.09);
    clip.setCurrentFrame(2);
    EXPECT_EQ(clip.texture(), textures[2]);
    // If the 0.09 s spent in the old frame were kept, the sum of 0.14 would already move the clip
    // on to frame 3.
    clip.advanceTime(0.05);
    EXPECT_EQ(clip.currentFrame(), 2);
    clip.setCurrentFrame(10);
    EXPECT_EQ(clip.currentFrame(), 3);
    clip.setCurrentFrame(-1);
    EXPECT_EQ(clip.currentFrame(), 0);
}

TEST(MovieClip, FpsChangeAndBadInput) {
    MovieClip clip(frames(4), 10);
    {
        const MisuseTolerated tolerated;
        clip.setFps(0);  // ignored
    }
    EXPECT_FLOAT_EQ(clip.fps(), 10);
    clip.setFps(20);
    clip.advanceTime(0.05);
    EXPECT_EQ(clip.currentFrame(), 1);

    // A clip without frames has to accept the same calls, staying at frame 0 with a null texture.
    MovieClip empty({}, 10);
    empty.advanceTime(1);
    empty.setCurrentFrame(3);
    EXPECT_EQ(empty.currentFrame(), 0);
    EXPECT_EQ(empty.texture(), nullptr);
}

TEST(MovieClip, ListenerMayReleaseTheClipOnComplete) {
    auto clip = std::make_shared<MovieClip>(frames(2), 10);
    clip->setLoop(false);
    std::weak_ptr<MovieClip> watch = clip;
    MovieClip* raw = clip.get();
    // Drops the last owner while advanceTime is still running. The call goes through the raw
    // pointer because clip is null from here on, and the expired weak pointer afterwards shows
    // that nothing keeps the object alive.
    clip->addEventListener("complete", [&](Event&) { clip.reset(); });
    raw->advanceTime(1);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
