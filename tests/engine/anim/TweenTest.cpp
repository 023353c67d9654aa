/*
 * Checks a single Tween from start to end: delay, start values, colour channels, pause, repeats,
 * carried time and its tie to a display object. Most tests advance the tween directly and use
 * linear easing, so the expected value is the plain share of time passed. The last test runs
 * through a Juggler to see on which step of 1/60 s a tween and a delayed call end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AnimTestTarget.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Quad.h"

namespace engine {
namespace {

using test::Box;

TEST(TweenTest, WaitsOutItsDelayAndReadsStartValuesWhenItStarts) {
    Box box;
    box.x = 10;
    int starts = 0;
    Tween tween(&box, 1.0, &Transitions::linear);
    box.tweenX(tween, 110).setDelay(0.5).onStart([&] { ++starts; });

    tween.advanceTime(0.25);
    EXPECT_EQ(box.x, 10);
    EXPECT_EQ(starts, 0);

    box.x = 50;  // changed during the delay: the tween starts from here
    // Brings the time to exactly 0.5 s, the end of the delay.
    tween.advanceTime(0.25);
    EXPECT_EQ(starts, 0) << "exactly at the end of the delay it has not started yet";
    tween.advanceTime(0.5);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(box.x, 80);  // halfway from 50 to 110
    tween.advanceTime(0.5);
    EXPECT_FLOAT_EQ(box.x, 110);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(tween.isComplete());
}

TEST(TweenTest, ColourMovesEachChannelOnItsOwn) {
    // Halves round up: 0xFF -> 0x00 and 0x00 -> 0xFF both give 0x80 at half time.
    const struct {
        // Worked for 0xFF0000 to 0x00FF00 at 0.25: red is 255 * 0.75 = 191.25, rounded to 0xBF,
        // and green is 255 * 0.25 = 63.75, rounded to 0x40. Mixing the colour as one number would
        // let channels spill into each other.
        std::uint32_t from, to;
        double t;
        std::uint32_t expected;
    } cases[] = {
        {0xFF0000, 0x00FF00, 0.5, 0x808000}, {0xFF0000, 0x00FF00, 0.25, 0xBF4000},
        {0x00FF00, 0xCC3300, 0.5, 0x669900}, {0x102030, 0x302010, 0.5, 0x202020},
        {0x00FF00, 0xCC3300, 1.0, 0xCC3300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        Box box;
        box.color = c.from;
        Tween tween(&box, 1.0, &Transitions::linear);
        box.tweenColor(tween, c.to);
        tween.advanceTime(c.t);
        EXPECT_EQ(box.color, c.expected) << std::hex << box.color;
    }
}

TEST(TweenTest, PauseFreezesWithElapsedTimeKept) {
    Box box;
    int completions = 0;
    Tween tween(&box, 1.0, &Transitions::linear);
    box.tweenX(tween, 100).onComplete([&] { ++completions; });

    tween.advanceTime(0.3);
    tween.pause();
    // Longer than the whole tween, so x would jump to 100 if the pause let time through.
    tween.advanceTime(5.0);
    EXPECT_FLOAT_EQ(box.x, 30);
    EXPECT_DOUBLE_EQ(tween.currentTime(), 0.3);
    EXPECT_FALSE(tween.isComplete());

    tween.resume();
    // 0.3 + 0.2 s: the 5 s spent paused do not count.
    tween.advanceTime(0.2);
    EXPECT_FLOAT_EQ(box.x, 50);
    tween.advanceTime(0.5);
    EXPECT_FLOAT_EQ(box.x, 100);
    EXPECT_EQ(completions, 1);
}

TEST(TweenTest, RepeatsFromTheSameStartAndCompletesOnce) {
    Box box;
    int completions = 0;
    Tween tween(&box, 1.0, &Transitions::linear);
    box.tweenX(tween, 100).setRepeatCount(2).onComplete([&] { ++completions; });

    // One full run and half of the second, which starts from 0 again and so stands at 50.
    tween.advanceTime(1.5);
    EXPECT_FLOAT_EQ(box.x, 50);
    EXPECT_EQ(completions, 0);
    // 2.25 s have been given to two runs of 1 s, so 0.25 s comes back.
    EXPECT_DOUBLE_EQ(tween.advanceWithCarry(0.75), 0.25);
    EXPECT_FLOAT_EQ(box.x, 100);
    EXPECT_EQ(completions, 1);
}

TEST(TweenTest, HandsBackTheTimeLeftAfterItsEnd) {
    Box box;
    Tween tween(&box, 0.5);
    box.tweenX(tween, 1).setDelay(0.25);
    // Delay and duration take 0.75 s together. The first call is used up entirely; the second
    // needs 0.25 s and returns the other 0.25 s.
    EXPECT_DOUBLE_EQ(tween.advanceWithCarry(0.5), 0.0);
    EXPECT_DOUBLE_EQ(tween.advanceWithCarry(0.5), 0.25);
    EXPECT_DOUBLE_EQ(tween.advanceWithCarry(0.5), 0.5) << "an ended tween uses no time";
}

TEST(TweenTest, DisplayObjectShortcutsAnimateTheirProperties) {
    auto quad = std::make_shared<Quad>(10, 10);
    quad->setPosition(10, 20);
    Tween tween(quad, 1.0, &Transitions::linear);
    tween.moveTo(30, 40).scaleTo(3).fadeTo(0).animate(Tween::Prop::PivotX, 4);
    // moveTo() and scaleTo() each set two properties, and the keys keep the order in which they
    // were given.
    EXPECT_EQ(tween.propertyKeys(),
              (std::vector<std::string>{"x", "y", "scaleX", "scaleY", "alpha", "pivotX"}));

    tween.advanceTime(0.5);
    EXPECT_FLOAT_EQ(quad->x(), 20);
    EXPECT_FLOAT_EQ(quad->y(), 30);
    // Scale goes from 1 to 3, so it is 2 halfway.
    EXPECT_FLOAT_EQ(quad->scaleX(), 2);
    EXPECT_FLOAT_EQ(quad->scaleY(), 2);
    EXPECT_FLOAT_EQ(quad->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(quad->pivotX(), 2);
    EXPECT_EQ(tween.target(), quad.get());
}

TEST(TweenTest, NeitherKeepsAliveNorTouchesADestroyedDisplayObject) {
    auto quad = std::make_shared<Quad>(10, 10);
    // A weak pointer, so the test itself does not keep the quad alive.
    std::weak_ptr<Quad> watch = quad;
    int updates = 0;
    Tween tween(quad, 1.0);
    tween.moveTo(100, 100).onUpdate([&] { ++updates; });
    tween.advanceTime(0.25);

    // Drops the only owner outside the tween; the weak pointer expires only if the tween holds no
    // ownership.
    quad.reset();
    EXPECT_TRUE(watch.expired());
    tween.advanceTime(1.0);  // sanitizer builds catch any access to the freed object
    EXPECT_TRUE(tween.isComplete());
    // One update before the quad was destroyed and one after: the tween still runs its time and
    // its callbacks without a target.
    EXPECT_EQ(updates, 2);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Whole durations made of 1/60 s steps end on their last step, not one step later.
TEST(TweenStepTiming, WholeDurationsEndOnTheirLastStep) {
    // 1/60 has no exact binary form, so the sum of the steps can land slightly beside the whole
    // duration; the end must still fall on the step listed.
    const struct {
        double seconds;
        int steps;
    } cases[] = {{4.0, 240}, {0.8, 48}, {1.0, 60}, {0.1, 6}};
    for (const auto& c : cases) {
        Juggler juggler;
        float value = 0;
        // Declared outside the loop because the callbacks read step to note when they ran; -1
        // means they never did.
        int step = 0, completedAt = -1, calledAt = -1;
        juggler.add(std::make_shared<Tween>(&value, c.seconds))
            ->animate(
                "v", [&] { return value; }, [&](float v) { value = v; }, 1)
            .onComplete([&] { completedAt = step; });
        juggler.delayCall([&] { calledAt = step; }, c.seconds);
        // Two steps more than needed, so a late end is recorded as a larger number and not as -1.
        for (step = 1; step <= c.steps + 2; ++step) juggler.advanceTime(1.0 / 60);
        EXPECT_EQ(completedAt, c.steps) << c.seconds;
        EXPECT_EQ(calledAt, c.steps) << c.seconds;
        EXPECT_FLOAT_EQ(value, 1);
    }
}

}  // namespace
}  // namespace engine
