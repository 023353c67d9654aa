/*
 * Exercises the countdown clock through the HUD fixture: a coloured disc, a frame over it and a
 * hand on top. The tests push state in with setValue, which turns the hand, and reset, which
 * begins a decision and its colour fade, then step the clock and read back rotation, colour and
 * whether a fade runs. The widget joins the UI layer in SetUp, so a test that wants it destroyed
 * has to take it off that layer as well as drop its own pointer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "HudFixture.h"
#include "training/Utils.h"
#include "training/controls/FootballTimer.h"

namespace training::hud_testing {
namespace {

class FootballTimerTest : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        addTexture("timerOut", 128, 128);
        addTexture("timerIn", 122, 122);
        addTexture("timerHand", 12, 60);
        widget = std::make_shared<FootballTimer>();
        RenderEngine::addItem(widget, RenderEngine::UI);
    }

    std::shared_ptr<FootballTimer> widget;
};

TEST_F(FootballTimerTest, DiscFrameAndHandStackAndSitWhereTheArtExpects) {
    // Child order is drawing order, so the disc lies at the bottom and the hand on top.
    ASSERT_EQ(widget->numChildren(), 3);
    EXPECT_EQ(widget->getChildAt(0), widget->innerCircle);
    EXPECT_EQ(widget->getChildAt(1), widget->frameImage);
    EXPECT_EQ(widget->getChildAt(2), widget->hand);
    EXPECT_EQ(widget->frameImage->x(), 0);
    EXPECT_EQ(widget->frameImage->y(), 0);
    EXPECT_EQ(widget->innerCircle->x(), 3);
    EXPECT_EQ(widget->innerCircle->y(), 10);
    EXPECT_EQ(widget->hand->x(), 61);
    EXPECT_EQ(widget->hand->y(), 69);
    // Half of the hand's width of 12 and the same distance down from its top, so it swings about a
    // point near one end rather than its middle.
    EXPECT_EQ(widget->hand->pivotX(), 6);
    EXPECT_EQ(widget->hand->pivotY(), 6);
}

// The angle follows 225 - 360 x fraction: 0.9 gives 225 - 324 = -99.
struct HandCase {
    double fraction;
    double degrees;  // clockwise on the canvas
};

class FootballTimerHand : public FootballTimerTest,
                          public ::testing::WithParamInterface<HandCase> {};

TEST_P(FootballTimerHand, PointsAtTheTimeLeft) {
    widget->setValue(GetParam().fraction);
    EXPECT_LT(angleGap(widget->hand->rotation(), GetParam().degrees * Utils::degreesToRad), 1e-5)
        << "fraction " << GetParam().fraction;
}

INSTANTIATE_TEST_SUITE_P(Fractions, FootballTimerHand,
                         ::testing::Values(HandCase{0, 225}, HandCase{1, -135}, HandCase{0.5, 45},
                                           HandCase{0.25, 135}, HandCase{0.75, -45},
                                           HandCase{0.9, -99}));

// 225 and -135 degrees are a full turn apart, so the two ends of the range must look alike.
TEST_F(FootballTimerTest, FullAndEmptyClockShowTheHandInOneDirection) {
    widget->setValue(1);
    const float full = widget->hand->rotation();
    widget->setValue(0);
    EXPECT_LT(angleGap(full, widget->hand->rotation()), 1e-5);
}

TEST_F(FootballTimerTest, ResetStartsGreenWithTheHandAtTheEnd) {
    widget->setValue(0.5);
    // The hand stood at 45 degrees for 0.5, so the 225 below can only come from reset putting it
    // back to fraction 0.
    widget->reset(4);
    EXPECT_EQ(widget->color, FootballTimer::START_COLOR);
    EXPECT_EQ(widget->innerCircle->color(), 0x1EFF00u);
    EXPECT_LT(angleGap(widget->hand->rotation(), 225 * Utils::degreesToRad), 1e-5);
    EXPECT_TRUE(widget->fading());
}

// Each channel moves on its own from 0x1EFF00 to 0xCC3300 along the default easing
// 1 - (1 - t)^2; the numbers are worked out by hand, channel by channel.
struct ColourCase {
    double seconds;  // into a 4 s decision
    std::uint32_t rgb;
};

class FootballTimerColour : public FootballTimerTest,
                            public ::testing::WithParamInterface<ColourCase> {};

TEST_P(FootballTimerColour, FadesEachChannelOnItsOwn) {
    widget->reset(4);
    runSeconds(GetParam().seconds);
    EXPECT_EQ(widget->color, GetParam().rgb) << std::hex << widget->color;
    EXPECT_EQ(widget->innerCircle->color(), GetParam().rgb);
}

// Channels round to the nearest whole number: 165.75 becomes 166 (0xA6) and 63.75 becomes 64
// (0x40). The 6 s case checks that the colour holds once the fade is over.
INSTANTIATE_TEST_SUITE_P(Times, FootballTimerColour,
                         ::testing::Values(ColourCase{0, 0x1EFF00},
                                           // t 0.25, eased 0.4375: R 30 + 174 x 0.4375 = 106.1, G
                                           // 255 - 204 x 0.4375 = 165.75
                                           ColourCase{1, 0x6AA600},
                                           // t 0.75, eased 0.9375: R 193.1, G 63.75
                                           ColourCase{3, 0xC14000}, ColourCase{4, 0xCC3300},
                                           ColourCase{6, 0xCC3300}));

TEST_F(FootballTimerTest, FadeEndsAtTheDecisionsEnd) {
    widget->reset(4);
    runSeconds(4);
    // Steps of 1/60 s add up to a hair under 4 s; the fade ends within one step.
    runSteps(1);
    EXPECT_FALSE(widget->fading());
    EXPECT_EQ(widget->color, FootballTimer::END_COLOR);
}

TEST_F(FootballTimerTest, ResetDuringAFadeStartsAgainFromGreen) {
    widget->reset(4);
    runSeconds(3);
    ASSERT_EQ(widget->color, 0xC14000u);
    // Three seconds into the first fade, which would run out one second from here.
    widget->reset(4);
    EXPECT_EQ(widget->color, 0x1EFF00u);
    EXPECT_EQ(widget->innerCircle->color(), 0x1EFF00u);
    runSeconds(1);
    // The earlier fade would have ended by now; only the new one moves the disc.
    EXPECT_EQ(widget->color, 0x6AA600u);
    runSeconds(2);
    EXPECT_EQ(widget->color, 0xC14000u);
}

TEST_F(FootballTimerTest, ResetWithNoFadeRunningRaisesNothing) {
    // Half a second of fade is long over after one second, so the next reset has no running tween
    // to replace.
    widget->reset(0.5);
    runSeconds(1);
    ASSERT_FALSE(widget->fading());
    widget->reset(2);
    EXPECT_TRUE(widget->fading());
}

TEST_F(FootballTimerTest, DuringALessonTheDiscStaysGreenForTheWholeDecision) {
    widget->reset(4);
    runSeconds(1);
    Game lesson;  // never built: the widget reads only its lesson flag
    lesson.hasTutorial = true;
    // The fade from the first reset is still running here; a reset during a lesson has to stop it
    // and turn the disc back to green, not merely skip starting a new one.
    widget->reset(4);
    EXPECT_FALSE(widget->fading());
    EXPECT_EQ(widget->innerCircle->color(), FootballTimer::START_COLOR);
    runSeconds(5);
    EXPECT_EQ(widget->color, FootballTimer::START_COLOR);
    EXPECT_EQ(widget->innerCircle->color(), FootballTimer::START_COLOR);
    EXPECT_LT(angleGap(widget->hand->rotation(), 225 * Utils::degreesToRad), 1e-5);

    // The same widget fades again once the flag is cleared, so a lesson leaves no lasting mark on
    // it.
    lesson.hasTutorial = false;
    widget->reset(4);
    EXPECT_TRUE(widget->fading());
}

TEST_F(FootballTimerTest, DisposeReleasesThePartsAndStopsTheFade) {
    widget->reset(4);
    runSeconds(1);
    // Holds the disc beyond disposeMe, which clears the widget's own pointer, so its frozen colour
    // can still be read below.
    const auto disc = widget->innerCircle;
    widget->disposeMe();
    EXPECT_EQ(widget->numChildren(), 0);
    EXPECT_EQ(widget->innerCircle, nullptr);
    EXPECT_EQ(widget->frameImage, nullptr);
    EXPECT_EQ(widget->hand, nullptr);
    EXPECT_FALSE(widget->fading());
    EXPECT_FALSE(juggler().containsTweens(widget.get()));
    const std::uint32_t left = widget->color;
    runSeconds(4);
    EXPECT_EQ(widget->color, left);
    EXPECT_EQ(disc->color(), 0x6AA600u);
    // Driven by a match that has not noticed yet: nothing happens.
    widget->updateColor();
    widget->setValue(0.3);
}

TEST_F(FootballTimerTest, AWidgetDroppedMidFadeLeavesNoTween) {
    widget->reset(4);
    RenderEngine::removeItem(widget);
    const FootballTimer* raw = widget.get();
    // This is the shared_ptr's reset, not the timer's: with the layer's reference gone too, it
    // destroys the widget in mid fade.
    widget.reset();
    // The old address serves only as a key for the lookup; the test doesn't dereference it.
    EXPECT_FALSE(juggler().containsTweens(raw));
    runSeconds(1);
}

}  // namespace
}  // namespace training::hud_testing
