/*
 * Checks the easing functions against values worked out by hand, then the default easing both on
 * its own and through a Tween. An easing maps progress from 0 to 1 onto a value that is 0 at the
 * start and 1 at the end, so every table row is tested at both ends as well as at its own point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "AnimTestTarget.h"
#include "engine/anim/Transitions.h"
#include "engine/anim/Tween.h"

namespace engine {
namespace {

struct EasingCase {
    const char* name;
    Transition fn;
    double t;
    double expected;
};

TEST(TransitionsTest, EndPointsAndInnerValues) {
    // Sine and cosine of 45 degrees, which the sine easings reach at half time: sineIn gives 1 -
    // cos and sineOut gives sin.
    const double sq = std::sqrt(0.5);
    const EasingCase cases[] = {
        {"linear", &Transitions::linear, 0.5, 0.5},
        {"quadIn", &Transitions::quadIn, 0.5, 0.25},
        {"quadOut", &Transitions::quadOut, 0.5, 0.75},
        {"quadInOut", &Transitions::quadInOut, 0.5, 0.5},
        {"quadInOut", &Transitions::quadInOut, 0.25, 0.125},
        {"quadInOut", &Transitions::quadInOut, 0.75, 0.875},
        {"quintIn", &Transitions::quintIn, 0.5, 1.0 / 32},
        {"quintOut", &Transitions::quintOut, 0.5, 31.0 / 32},
        {"quintInOut", &Transitions::quintInOut, 0.5, 0.5},
        {"quintInOut", &Transitions::quintInOut, 0.25, 1.0 / 64},
        {"sineIn", &Transitions::sineIn, 0.5, 1 - sq},
        {"sineOut", &Transitions::sineOut, 0.5, sq},
        {"sineInOut", &Transitions::sineInOut, 0.5, 0.5},
        {"sineInOut", &Transitions::sineInOut, 0.25, (1 - sq) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        EXPECT_NEAR(c.fn(0.0), 0.0, 1e-12);
        EXPECT_NEAR(c.fn(1.0), 1.0, 1e-12);
        EXPECT_NEAR(c.fn(c.t), c.expected, 1e-12);
    }
}

TEST(TransitionsTest, DefaultIsQuadraticEaseOut) {
    // Ease-out is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375.
    const struct { double t, expected; } cases[] = {{0.25, 0.4375}, {0.5, 0.75}, {1.0, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_DOUBLE_EQ(kDefaultTransition(c.t), c.expected);
        // A tween that names no easing uses it.
        test::Box box;
        // A duration of 1 s makes the time advanced equal to the progress.
        Tween tween(&box, 1.0);
        box.tweenX(tween, 100);
        tween.advanceTime(c.t);
        // Box holds floats, so the tolerance is wider than for the double results above.
        EXPECT_NEAR(box.x, 100 * c.expected, 1e-4);
    }
}

}  // namespace
}  // namespace engine
