/*
 * Sends finger and mouse events to one pointer and checks the single touch it makes of them. A
 * finger, known by its id, or the left mouse button owns the touch from Began to Ended; events
 * that do not count return an empty optional. Positions arrive in CSS pixels and leave multiplied
 * by the scale, and the last one is kept so that a cancel can still end the touch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/web/WebPointer.h"

namespace engine {
namespace {

using Finger = WebPointer::Finger;

void expectTouch(const std::optional<WebPointer::Touch>& touch, TouchPhase phase, float x,
                 float y) {
    // A failure here leaves only this helper, before the empty optional is dereferenced; the
    // calling test runs on.
    ASSERT_TRUE(touch.has_value());
    EXPECT_EQ(touch->phase, phase);
    EXPECT_FLOAT_EQ(touch->x, x);
    EXPECT_FLOAT_EQ(touch->y, y);
}

TEST(WebPointer, CssPixelsBecomeDevicePixelsOnAHighDensityScreen) {
    WebPointer pointer;
    pointer.setScale(3, 3);
    const std::vector<Finger> down{{7, 100, 200.5}};
    expectTouch(pointer.fingersDown(down), TouchPhase::Began, 300, 601.5);
    const std::vector<Finger> moved{{7, 110, 210}};
    expectTouch(pointer.fingersMoved(moved), TouchPhase::Moved, 330, 630);
    expectTouch(pointer.fingersUp(moved), TouchPhase::Ended, 330, 630);
    EXPECT_FALSE(pointer.touching());
}

TEST(WebPointer, OnlyTheFirstFingerMakesTheTouch) {
    WebPointer pointer;
    const std::vector<Finger> first{{1, 10, 10}}, second{{2, 50, 50}};
    ASSERT_TRUE(pointer.fingersDown(first));
    EXPECT_FALSE(pointer.fingersDown(second));
    EXPECT_FALSE(pointer.fingersMoved(second));
    EXPECT_FALSE(pointer.fingersUp(second));
    EXPECT_TRUE(pointer.touching());
    // The first finger's end may come in one event with another finger's move.
    const std::vector<Finger> both{{2, 55, 55}, {1, 12, 14}};
    // The owner is found by its id, not by its place in the list: id 1 comes second here, yet the
    // touch ends at its 12, 14.
    expectTouch(pointer.fingersUp(both), TouchPhase::Ended, 12, 14);
    // A finger still down after that does not start a touch by moving.
    EXPECT_FALSE(pointer.fingersMoved(second));
}

TEST(WebPointer, TheMouseIsIgnoredWhileAFingerIsDown) {
    WebPointer pointer;
    const std::vector<Finger> finger{{4, 20, 30}};
    ASSERT_TRUE(pointer.fingersDown(finger));
    // Mouse events a browser makes up from the tap.
    EXPECT_FALSE(pointer.mouseMoved(20, 30));
    EXPECT_FALSE(pointer.mouseDown(0, 20, 30));
    EXPECT_FALSE(pointer.mouseUp(0, 20, 30));
    expectTouch(pointer.fingersUp(finger), TouchPhase::Ended, 20, 30);
}

TEST(WebPointer, TheLeftButtonTouchesAndMotionWithoutItHovers) {
    WebPointer pointer;
    pointer.setScale(2, 2);
    expectTouch(pointer.mouseMoved(5, 6), TouchPhase::Hover, 10, 12);
    EXPECT_FALSE(pointer.mouseDown(2, 5, 6));  // right button
    expectTouch(pointer.mouseDown(0, 5, 6), TouchPhase::Began, 10, 12);
    EXPECT_FALSE(pointer.mouseDown(0, 5, 6));  // no second begin
    const std::vector<Finger> finger{{1, 1, 1}};
    // The exclusion works both ways: a held button refuses a finger, and the drag goes on
    // undisturbed.
    EXPECT_FALSE(pointer.fingersDown(finger));
    expectTouch(pointer.mouseMoved(-4, 7), TouchPhase::Moved, -8, 14);  // dragged off the canvas
    EXPECT_FALSE(pointer.mouseUp(1, -4, 7));
    expectTouch(pointer.mouseUp(0, -4, 7), TouchPhase::Ended, -8, 14);
    EXPECT_FALSE(pointer.mouseUp(0, -4, 7));
}

TEST(WebPointer, CancelEndsATouchWhereItWasLastSeen) {
    WebPointer pointer;
    EXPECT_FALSE(pointer.cancel());
    const std::vector<Finger> down{{9, 40, 50}}, moved{{9, 44, 58}};
    ASSERT_TRUE(pointer.fingersDown(down));
    ASSERT_TRUE(pointer.fingersMoved(moved));
    // cancel() is given no position, so the touch ends at the last move's 44, 58 and not at 40,
    // 50, where the finger came down.
    expectTouch(pointer.cancel(), TouchPhase::Ended, 44, 58);
    EXPECT_FALSE(pointer.fingersUp(moved));  // its real end comes after the cancel
    EXPECT_FALSE(pointer.cancel());
}

TEST(WebPointer, ABadScaleIsIgnored) {
    WebPointer pointer;
    pointer.setScale(2, 2);
    for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
        // Each bad value is tried on either axis beside a valid 2; a stored zero or NaN would turn
        // later positions into 0 or NaN.
        pointer.setScale(bad, 2);
        pointer.setScale(2, bad);
    }
    expectTouch(pointer.mouseMoved(1, 1), TouchPhase::Hover, 2, 2);
}

}  // namespace
}  // namespace engine
