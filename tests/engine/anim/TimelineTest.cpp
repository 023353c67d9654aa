/*
 * Checks how Serial and Parallel groups pass time on to their members. A Serial gives each step to
 * its current member and hands what that member leaves over to the next; a Parallel runs its
 * members side by side and ends with the longest. Linear tweens on Box.x show how much time
 * reached each member, and logs or counters show when the callbacks fired. Groups are advanced
 * directly, or through a Juggler where the drop at the end matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnimTestTarget.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Parallel.h"
#include "engine/anim/Serial.h"

namespace engine {
namespace {

using test::Box;

// Builds a tween that is in no juggler yet, so a group can drive it. It reads the start value of x
// when it starts, which lets two of them follow each other on one Box.
std::shared_ptr<Tween> linearX(Box& box, double seconds, float to) {
    auto t = std::make_shared<Tween>(&box, seconds, &Transitions::linear);
    box.tweenX(*t, to);
    return t;
}

TEST(TimelineTest, SerialRunsMembersInOrderAndCarriesLeftoverTime) {
    Box a, b;
    std::vector<std::string> log;
    auto serial = std::make_shared<Serial>();
    serial->add(linearX(a, 0.5, 100))
        .addCall([&] { log.push_back("call"); })
        .add(linearX(b, 0.5, 100))
        .onComplete([&] { log.push_back("done"); });

    // The first tween takes 0.5 s, the call step takes no time, and the remaining 0.1 s brings the
    // second to 100 * 0.1 / 0.5 = 20.
    serial->advanceTime(0.6);
    EXPECT_FLOAT_EQ(a.x, 100);
    EXPECT_FLOAT_EQ(b.x, 20) << "the 0.1 s left by the first tween went to the second";
    EXPECT_EQ(log, (std::vector<std::string>{"call"}));
    serial->advanceTime(0.4);
    EXPECT_FLOAT_EQ(b.x, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"call", "done"}));
}

TEST(TimelineTest, SerialDoesNotDriftWhenStepsDoNotDivideMembers) {
    // Three 0.3 s members in 0.25 s steps: 0.9 s in all, so the fourth step ends it. Without
    // the carry each member would round up to whole steps and end on the sixth.
    Box box;
    auto serial = std::make_shared<Serial>();
    // Both tweens move the same x: the first from 0 to 1, the second from 1 to 2 after the pause.
    serial->add(linearX(box, 0.3, 1)).addDelay(0.3).add(linearX(box, 0.3, 2));
    for (int step = 1; step <= 3; ++step) {
        serial->advanceTime(0.25);
        // Even after the third step only 0.75 of the 0.9 s has passed.
        EXPECT_FALSE(serial->isComplete()) << step;
    }
    serial->advanceTime(0.25);
    EXPECT_TRUE(serial->isComplete());
    EXPECT_FLOAT_EQ(box.x, 2);
}

TEST(TimelineTest, ParallelGroupEndsWithItsLongestMember) {
    // Like a falling paper: a fall over 2.5 s, a fade over its last 0.5 s, a short spin.
    // (Times exact in binary, so the end is tested to the step.)
    Box fall, fade, spin;
    int groupDone = 0;
    auto fadeTween = linearX(fade, 0.5, 0);
    // 2.0 s of delay and 0.5 s of fade end together with the fall at 2.5 s. The fade runs from 0
    // to 0, as only its timing matters here.
    fadeTween->setDelay(2.0);
    auto group = std::make_shared<Parallel>();
    group->add(linearX(fall, 2.5, 100)).add(fadeTween).add(linearX(spin, 1.0, 1)).onComplete([&] {
        ++groupDone;
    });

    Juggler juggler;
    juggler.add(group);
    juggler.advanceTime(1.0);
    EXPECT_FLOAT_EQ(spin.x, 1);
    EXPECT_FALSE(group->isComplete());
    // At 2.25 s the spin is long over, but the fall and the fade still hold the group open.
    juggler.advanceTime(1.25);
    EXPECT_EQ(groupDone, 0);
    juggler.advanceTime(0.25);
    EXPECT_EQ(groupDone, 1);
    EXPECT_FALSE(juggler.contains(group));
    EXPECT_FLOAT_EQ(fall.x, 100);
}

TEST(TimelineTest, NestedGroupsKeepOrderAndCallStepsFireOnce) {
    Box a, b, c;
    std::vector<std::string> log;
    auto inner = std::make_shared<Parallel>();
    inner->add(linearX(a, 0.5, 1)).add(linearX(b, 1.0, 1)).onComplete([&] {
        log.push_back("parallel");
    });
    auto last = linearX(c, 0.5, 1);
    // The parallel group ends exactly at 1.0 s and leaves no time over, so this tween starts in
    // the step that ends at 1.25 s, not in the one before.
    last->onStart([&] { log.push_back("last starts"); });
    auto outer = std::make_shared<Serial>();
    outer->addCall([&] { log.push_back("first"); })
        .addCall([&] { log.push_back("second"); })
        .add(inner)
        .addCall([&] { log.push_back("between"); })
        .add(last)
        .addDelay(0.25)
        .addCall([&] { log.push_back("end"); })
        .onComplete([&] { log.push_back("outer"); });

    // Each row is the whole log so far. The last tween ends at 1.5 s and the pause at 1.75 s,
    // where "end" and "outer" follow at once; the repeated last row shows that a finished group
    // fires nothing again.
    const std::vector<std::vector<std::string>> expectedAfterStep = {
        {"first", "second"},                                                        // 0.25
        {"first", "second"},                                                        // 0.5
        {"first", "second"},                                                        // 0.75
        {"first", "second", "parallel", "between"},                                 // 1.0
        {"first", "second", "parallel", "between", "last starts"},                  // 1.25
        {"first", "second", "parallel", "between", "last starts"},                  // 1.5
        {"first", "second", "parallel", "between", "last starts", "end", "outer"},  // 1.75
        {"first", "second", "parallel", "between", "last starts", "end", "outer"},  // 2.0
    };
    for (std::size_t step = 0; step < expectedAfterStep.size(); ++step) {
        outer->advanceTime(0.25);
        EXPECT_EQ(log, expectedAfterStep[step]) << "after step " << step + 1;
    }
    EXPECT_FLOAT_EQ(c.x, 1);
}

TEST(TimelineTest, NestedTimelineInOneExpression) {
    Box a, b;
    auto serial = std::make_shared<Serial>();
    // add() gives back the group rather than its pointer, so shared() is needed to pass it on. The
    // pointer from make_shared lives until the end of the whole expression, so the group still
    // exists when the serial takes it.
    serial->add(std::make_shared<Parallel>()->add(linearX(a, 0.5, 1)).shared())
        .add(linearX(b, 0.5, 1));
    serial->advanceTime(0.75);
    EXPECT_FLOAT_EQ(a.x, 1);
    // 0.5 s went to the parallel group, which leaves 0.25 s of the 0.5 s tween.
    EXPECT_FLOAT_EQ(b.x, 0.5f);
}

}  // namespace
}  // namespace engine
