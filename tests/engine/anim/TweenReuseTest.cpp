// A tween or timeline an owner keeps and runs again behaves as the new one it stands for.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AnimTestTarget.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Serial.h"
#include "engine/display/Quad.h"

namespace engine {
namespace {

using test::Box;

constexpr double kStep = 1.0 / 60;

// Advances in whole frames. The 1e-9 absorbs the rounding that builds up in t, so 0.5 s is 30
// steps and not 31.
void run(Juggler& juggler, double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kStep) juggler.advanceTime(kStep);
}

// renewTween against `slot = tween(...)` with the old tween in every state an owner meets.
TEST(TweenReuseTest, RenewTweenFadesAsANewTweenWould) {
    enum class Old { None, Finished, Running, HeldElsewhere };
    const struct {
        const char* name;
        Old old;
        // Whether the slot keeps its object: it does when an old tween exists and no one outside
        // the slot and the juggler holds it.
        bool sameObject;
    } cases[] = {
        {"no tween yet", Old::None, false},
        {"the last fade finished", Old::Finished, true},
        {"the last fade still running", Old::Running, true},
        {"the last fade also held by someone else", Old::HeldElsewhere, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Juggler juggler;
        auto quad = std::make_shared<Quad>(1, 1);
        quad->setAlpha(0.2f);
        TweenPtr slot;
        TweenPtr elsewhere;
        int oldCompletions = 0, oldUpdates = 0;
        if (c.old != Old::None) {
            // With its delay and two rounds the short fade needs 0.05 + 2 * 0.1 = 0.25 s, so it is
            // over after the 0.5 s run, while the long one is still in its first round.
            slot = juggler.tween(quad, c.old == Old::Finished ? 0.1 : 1.0);
            slot->fadeTo(0.9f).setDelay(0.05).setRepeatCount(2);
            slot->onComplete([&] { ++oldCompletions; }).onUpdate([&] { ++oldUpdates; });
            run(juggler, 0.5);
            // This second pointer also keeps the old tween alive, so a new one cannot turn up at
            // the same address and pass for it below.
            if (c.old == Old::HeldElsewhere) elsewhere = slot;
        }
        const int completionsBefore = oldCompletions;
        const Tween* before = slot.get();
        // The alpha reached so far differs from case to case (0.2 without an old tween), so the
        // halfway check is relative to it.
        const float from = quad->alpha();

        juggler.renewTween(slot, quad, 0.5, &Transitions::linear)->fadeTo(0);
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot.get() == before, c.sameObject);
        EXPECT_EQ(juggler.size(), 1u) << "the old fade stopped";
        // The old tween had a delay of 0.05 and its own alpha target; neither may be left in a
        // reused object.
        EXPECT_EQ(slot->delay(), 0);
        EXPECT_EQ(slot->propertyCount(), 1u);
        const int updatesBefore = oldUpdates;
        run(juggler, 0.25);
        EXPECT_NEAR(quad->alpha(), from / 2, 1e-5);
        run(juggler, 0.25);
        EXPECT_FLOAT_EQ(quad->alpha(), 0);
        EXPECT_TRUE(slot->isComplete());
        EXPECT_EQ(juggler.size(), 0u);
        EXPECT_EQ(oldUpdates, updatesBefore) << "the old fade neither runs nor keeps its calls";
        EXPECT_EQ(oldCompletions, completionsBefore) << "a stopped fade does not complete";
    }
}

TEST(TweenReuseTest, ReplayRunsTheSameTweenAgainFromTheValuesOfNow) {
    Juggler juggler;
    Box box;
    auto tween = std::make_shared<Tween>(&box, 1.0, &Transitions::linear);
    int starts = 0, completions = 0;
    box.tweenX(*tween, 10).setDelay(0.5);
    tween->onStart([&] { ++starts; }).onComplete([&] { ++completions; });
    juggler.add(tween);
    run(juggler, 1.5);
    ASSERT_TRUE(tween->isComplete());
    EXPECT_FLOAT_EQ(box.x, 10);

    box.x = 4;
    // The new duration replaces the old one but the 0.5 s delay stays, so this run takes 2.5 s: x
    // rests at 4, is at 4 + 6 / 2 = 7 after 1.5 s, then reaches 10.
    ASSERT_TRUE(juggler.replay(tween, 2.0));
    EXPECT_FALSE(tween->isComplete());
    EXPECT_EQ(tween->totalTime(), 2.0);
    run(juggler, 0.5);
    EXPECT_FLOAT_EQ(box.x, 4) << "the delay runs again";
    run(juggler, 1.0);
    EXPECT_NEAR(box.x, 7, 1e-4) << "halfway from where it stood to the same end";
    run(juggler, 1.0);
    EXPECT_FLOAT_EQ(box.x, 10);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(completions, 2);
}

TEST(TweenReuseTest, ReplayIsRefusedWhileAnotherHoldsTheTween) {
    Juggler juggler;
    Box box;
    TweenPtr empty;
    EXPECT_FALSE(juggler.replay(empty, 1));

    // Held by a timeline: it is the timeline's to run.
    auto inTimeline = std::make_shared<Tween>(&box, 1.0);
    box.tweenX(*inTimeline, 5);
    auto serial = std::make_shared<Serial>();
    serial->add(inTimeline);
    EXPECT_FALSE(juggler.replay(inTimeline, 1));
    EXPECT_EQ(juggler.size(), 0u);

    // Asked from its own completion call: the advance still holds it, so the owner builds
    // a new one and the finished one is left as it is.
    TweenPtr own = std::make_shared<Tween>(&box, 0.1);
    box.tweenY(*own, 3);
    bool refused = false;
    // Captures own by reference: a copied pointer inside the tween's own callback would be one
    // more holder and would keep the tween alive for good.
    own->onComplete([&] { refused = !juggler.replay(own, 1); });
    juggler.add(own);
    run(juggler, 0.2);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(own->isComplete());
    EXPECT_EQ(juggler.size(), 0u);
}

TEST(TweenReuseTest, ARewoundSerialRunsItsStepsAgainOnTime) {
    Juggler juggler;
    Box box;
    auto rise = std::make_shared<Tween>(&box, 0.5, &Transitions::linear);
    box.tweenY(*rise, 10);
    std::vector<double> calls;
    auto serial = std::make_shared<Serial>();
    serial->add(rise).addDelay(0.25).addCall([&] { calls.push_back(juggler.elapsedTime()); });
    // Pushes -1 rather than a time, to tell it from the call before. It is due 0.1 s and 0.2 s
    // after that call, at 0.85 and 0.95.
    auto repeated = std::make_shared<DelayedCall>([&] { calls.push_back(-1); }, 0.1);
    repeated->setRepeatCount(2);
    serial->add(repeated);
    // The trailing underscore keeps the counter from hiding the run() function called in the loop.
    for (int run_ = 0; run_ < 2; ++run_) {
        SCOPED_TRACE(run_ == 0 ? "first run" : "rewound");
        // Both passes start from 0, so that 5 is halfway up in each.
        box.y = 0;
        calls.clear();
        if (run_ == 1) serial->rewind();
        // The juggler's clock goes on between the passes, so times are measured from here.
        const double start = juggler.elapsedTime();
        juggler.add(serial);
        run(juggler, 0.25);
        EXPECT_NEAR(box.y, 5, 1e-4);
        // Stops at 0.8 s, after the call at 0.5 + 0.25 = 0.75 and before the first repeat at 0.85.
        run(juggler, 0.55);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NEAR(calls[0] - start, 0.75, 1e-9);
        EXPECT_FALSE(serial->isComplete());
        run(juggler, 0.2);
        EXPECT_EQ(calls, (std::vector<double>{calls[0], -1, -1})) << "the repeats counted afresh";
        EXPECT_TRUE(serial->isComplete());
        // The finished serial has left the juggler, which lets the next pass rewind it and add it
        // again.
        EXPECT_EQ(juggler.size(), 0u);
    }
}

}  // namespace
}  // namespace engine
