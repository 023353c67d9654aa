/*
 * Checks how the stage turns raw touches into events on display objects. Scene builds a small tree
 * and feeds canvas points to the stage as device pixels; Recorder listens on one object and logs
 * what reaches it. The tests send a series of phases and compare the logs: who is the target, how
 * long it stays so, and what happens when it leaves the tree or is destroyed. The order of phases
 * matters, because the stage remembers the began target and the last hovered object between calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"

namespace engine {
namespace {

// What one object heard: the phase of each touch event and whether the touch was its own.
struct Heard {
    TouchPhase phase;
    bool own;
    Point location{};
    // The location is left out, so expected lists can be written as phase and ownership alone;
    // tests that care about the location check it separately.
    bool operator==(const Heard& o) const { return phase == o.phase && own == o.own; }
};

// Its listener holds this object's address and is not removed by it, so a Recorder must stay in
// place for as long as its object can be touched.
class Recorder {
  public:
    explicit Recorder(DisplayObject& object) : object_(object) {
        object.addEventListener(TouchEvent::TOUCH, [this](Event& e) {
            auto& touch = static_cast<TouchEvent&>(e);
            // A null result means that the touch is not on this object or its contents; that is
            // how a hover "out" is told from an "over".
            const Touch* own = touch.getTouch(object_);
            heard.push_back({touch.touch.phase, own != nullptr, touch.touch.getLocation(object_)});
        });
    }
    std::vector<Heard> heard;

  private:
    DisplayObject& object_;
};

// A 640 x 960 canvas on a 1280 x 1920 device: the game's root is scaled by 2.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1280, 1920);
    std::shared_ptr<Sprite> canvas = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> button = std::make_shared<Sprite>();
    std::shared_ptr<Quad> buttonImage = std::make_shared<Quad>(100, 50);
    std::shared_ptr<Quad> other = std::make_shared<Quad>(100, 50);

    // The button is a container whose image is what a touch actually hits, so events arrive at the
    // button by bubbling.
    Scene() {
        canvas->setScale(2);
        stage->addChild(canvas);
        button->setPosition(100, 100);  // canvas units: covers (100..200, 100..150)
        button->addChild(buttonImage);
        canvas->addChild(button);
        other->setPosition(300, 100);  // covers (300..400, 100..150)
        canvas->addChild(other);
    }
    // Device pixels of a canvas point.
    static Point device(float x, float y) { return {2 * x, 2 * y}; }
    // Takes canvas units: {150, 120} reaches the stage as pixel (300, 240).
    void touch(TouchPhase phase, Point canvasPoint) {
        const Point p = device(canvasPoint.x, canvasPoint.y);
        stage->processTouch(phase, p.x, p.y);
    }
};

// The move to (350, 120) lies over the other quad, which must hear nothing, as the target was
// settled at Began.
TEST(Touch, TargetIsKeptFromBeganToEndedWhereverTheTouchGoes) {
    Scene s;
    Recorder button(*s.button), other(*s.other);
    s.touch(TouchPhase::Began, {150, 120});
    s.touch(TouchPhase::Moved, {350, 120});
    s.touch(TouchPhase::Ended, {5000, 5000});  // far off the stage
    EXPECT_EQ(button.heard, (std::vector<Heard>{{TouchPhase::Began, true},
                                                {TouchPhase::Moved, true},
                                                {TouchPhase::Ended, true}}));
    EXPECT_TRUE(other.heard.empty());
}

// The touch begins on the other quad, so that one gets both events although the release is over
// the button.
TEST(Touch, BeganElsewhereAndEndedOnAnObjectNeverReachesIt) {
    Scene s;
    Recorder button(*s.button), other(*s.other);
    s.touch(TouchPhase::Began, {350, 120});
    s.touch(TouchPhase::Ended, {150, 120});
    EXPECT_TRUE(button.heard.empty());
    EXPECT_EQ(other.heard.size(), 2u);
}

// The button's origin is canvas (100, 100), so (110, 105) is (10, 5) inside it, with the device
// scale of 2 already undone. After the move, the previous location is still that of Began.
TEST(Touch, LocationIsInTheListenersOwnCanvasUnits) {
    Scene s;
    Recorder button(*s.button);
    Point previous;
    s.button->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        previous = static_cast<TouchEvent&>(e).touch.getPreviousLocation(*s.button);
    });
    s.touch(TouchPhase::Began, {110, 105});
    s.touch(TouchPhase::Moved, {130, 140});
    ASSERT_EQ(button.heard.size(), 2u);
    EXPECT_EQ(button.heard[0].location, (Point{10, 5}));
    EXPECT_EQ(button.heard[1].location, (Point{30, 40}));
    EXPECT_EQ(previous, (Point{10, 5}));
}

// The listener sits on the button, but the target it reads is the quad inside. Button and canvas
// each hear the event once.
TEST(Touch, EventBubblesFromTheHitPartToItsContainers) {
    Scene s;
    Recorder button(*s.button), canvas(*s.canvas);
    const DisplayObject* target = nullptr;
    s.button->addEventListener(
        TouchEvent::TOUCH, [&](Event& e) { target = static_cast<TouchEvent&>(e).touch.target; });
    s.touch(TouchPhase::Began, {150, 120});
    EXPECT_EQ(target, s.buttonImage.get());
    EXPECT_EQ(button.heard.size(), 1u);
    EXPECT_EQ(canvas.heard.size(), 1u);
}

// The third hover gives two events: an "out" to the button, logged with own as false, and an
// "over" to the other quad. The fourth hits neither, so the other quad gets its "out".
TEST(Touch, HoverReportsOverToTheNewObjectAndOutToThePreviousOne) {
    Scene s;
    Recorder button(*s.button), other(*s.other);
    s.touch(TouchPhase::Hover, {150, 120});
    s.touch(TouchPhase::Hover, {160, 120});  // still over it: no "out"
    s.touch(TouchPhase::Hover, {350, 120});
    s.touch(TouchPhase::Hover, {600, 900});  // over the bare canvas
    EXPECT_EQ(button.heard, (std::vector<Heard>{{TouchPhase::Hover, true},
                                                {TouchPhase::Hover, true},
                                                {TouchPhase::Hover, false}}));
    EXPECT_EQ(other.heard,
              (std::vector<Heard>{{TouchPhase::Hover, true}, {TouchPhase::Hover, false}}));
}

TEST(Touch, GetTouchFiltersByPhase) {
    Scene s;
    std::vector<bool> began;
    s.button->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        // The pointer turns into a bool: true when a touch in that phase is on the button, false
        // when getTouch returns null.
        began.push_back(static_cast<TouchEvent&>(e).getTouch(*s.button, TouchPhase::Began));
    });
    s.touch(TouchPhase::Began, {150, 120});
    s.touch(TouchPhase::Ended, {150, 120});
    EXPECT_EQ(began, (std::vector<bool>{true, false}));
}

// The cover is added last and fills the whole canvas, so it would take the touch if it could. Its
// quad is touchable itself; the flag on the container is enough to rule out both.
TEST(Touch, NonTouchableContainerPassesTouchesToWhatLiesBelow) {
    Scene s;
    auto cover = std::make_shared<Sprite>();
    cover->addChild(std::make_shared<Quad>(640, 960));
    cover->setTouchable(false);
    s.canvas->addChild(cover);
    Recorder button(*s.button), coverHeard(*cover);
    s.touch(TouchPhase::Began, {150, 120});
    EXPECT_EQ(button.heard.size(), 1u);
    EXPECT_TRUE(coverHeard.heard.empty());
}

// Canvas (600, 900) is clear of both quads but within the stage, so the stage itself becomes the
// target.
TEST(Touch, BareStageIsTheTargetInsideItAndNothingOutside) {
    Scene s;
    int stageTouches = 0;
    const DisplayObject* target = nullptr;
    s.stage->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        ++stageTouches;
        target = static_cast<TouchEvent&>(e).touch.target;
    });
    s.touch(TouchPhase::Began, {600, 900});
    s.touch(TouchPhase::Ended, {600, 900});
    EXPECT_EQ(stageTouches, 2);
    EXPECT_EQ(target, s.stage.get());

    stageTouches = 0;
    // These are device pixels, given straight to the stage. The first is left of it and picks no
    // target, so the Ended that follows is dropped even though it lies inside.
    s.stage->processTouch(TouchPhase::Began, -5, 10);
    s.stage->processTouch(TouchPhase::Ended, 10, 10);
    EXPECT_EQ(stageTouches, 0);
}

// What is destroyed is the button's container; the scene still holds the quad that was hit. With
// its parent gone, later phases have no way up to the canvas.
TEST(Touch, TargetDestroyedMidTouchIsDroppedSafely) {
    Scene s;
    Recorder canvas(*s.canvas);
    std::weak_ptr<Sprite> watch = s.button;
    // The began listener takes the button away for good.
    s.button->addEventListener(TouchEvent::TOUCH, [&](Event&) {
        // Detached first, while the pointer can still be used; the reset then drops the last
        // share.
        s.button->removeFromParent();
        s.button.reset();
    });
    s.touch(TouchPhase::Began, {150, 120});
    // The phases below prove something only if the button is really gone.
    ASSERT_TRUE(watch.expired());
    s.touch(TouchPhase::Moved, {160, 120});
    s.touch(TouchPhase::Ended, {160, 120});
    // Began bubbled before the removal took the button off; the rest went nowhere.
    EXPECT_EQ(canvas.heard.size(), 1u);

    // The next touch works as usual.
    Recorder other(*s.other);
    s.touch(TouchPhase::Began, {350, 120});
    EXPECT_EQ(other.heard.size(), 1u);
}

// The scene's shares in both the button and its image are dropped, so the quad last hovered no
// longer exists when the pointer moves on. The next hover must just report "over" to the new quad.
TEST(Touch, DestroyedHoverTargetGetsNoOut) {
    Scene s;
    s.touch(TouchPhase::Hover, {150, 120});
    s.canvas->removeChild(s.button);
    s.button.reset();
    s.buttonImage.reset();
    Recorder other(*s.other);
    s.touch(TouchPhase::Hover, {350, 120});
    EXPECT_EQ(other.heard.size(), 1u);
}

// Leaving the canvas breaks the chain above the button, not the one from the image to the button,
// and the scene keeps both alive. So Ended still arrives.
TEST(Touch, TargetTakenOffTheStageStillGetsItsEnded) {
    Scene s;
    Recorder button(*s.button);
    s.touch(TouchPhase::Began, {150, 120});
    s.button->removeFromParent();
    s.touch(TouchPhase::Ended, {150, 120});
    ASSERT_EQ(button.heard.size(), 2u);
    EXPECT_EQ(button.heard[1].phase, TouchPhase::Ended);
}

// The point is right on the button, but without a Began there is no target to send these phases
// to.
TEST(Touch, StrayMovesAndEndsWithoutABeganAreIgnored) {
    Scene s;
    Recorder button(*s.button);
    s.touch(TouchPhase::Moved, {150, 120});
    s.touch(TouchPhase::Ended, {150, 120});
    EXPECT_TRUE(button.heard.empty());
}

}  // namespace
}  // namespace engine
