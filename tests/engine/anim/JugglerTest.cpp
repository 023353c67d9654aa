/*
 * Checks the rules a Juggler keeps while it advances tweens, delayed calls and nested jugglers.
 * The tests move time by fixed steps and read the effect back from a Box or Quad, from counters
 * that callbacks fill, and from contains() and size(). Two rules recur: a newer tween takes a
 * shared property from an older one on the same target, and what a callback adds during an advance
 * first moves in the next. Many callbacks capture test locals by reference, so those locals have
 * to live as long as the juggler still runs them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AnimTestTarget.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"

namespace engine {
namespace {

using test::Box;

// Counts the calls of a tween, so a test can tell "completed" from "dropped".
struct Calls {
    int updates = 0;
    int completions = 0;
    // The callbacks keep a pointer to this object, so it must outlive the advances of the tween it
    // watches.
    void watch(Tween& t) {
        t.onUpdate([this] { ++updates; }).onComplete([this] { ++completions; });
    }
};

TEST(JugglerTest, NewTweenTakesItsPropertiesOverFromOlderOnes) {
    const struct {
        const char* name;
        std::vector<std::string> olderKeys;
        std::vector<std::string> newerKeys;
        bool sameTarget;
        double olderDelay;
        bool olderSurvives;
    } cases[] = {
        {"full takeover", {"x"}, {"x"}, true, 0, false},
        {"full takeover of a tween still in its delay", {"x"}, {"x"}, true, 5, false},
        {"full takeover in two keys", {"x", "y"}, {"y", "x"}, true, 0, false},
        {"partial takeover", {"x", "y"}, {"x"}, true, 0, true},
        {"other key", {"x"}, {"y"}, true, 0, true},
        {"other target", {"x"}, {"x"}, false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Box box, other;
        Juggler juggler;
        Calls olderCalls;
        auto older = std::make_shared<Tween>(&box, 1.0, &Transitions::linear);
        for (const auto& k : c.olderKeys) box.tweenKey(*older, k, 100);
        older->setDelay(c.olderDelay);
        olderCalls.watch(*older);
        juggler.add(older);
        // Without a delay the older tween is now halfway, at 50; with the delay of 5 it has not
        // started.
        juggler.advanceTime(0.5);
        const int updatesBefore = olderCalls.updates;

        Box& newTarget = c.sameTarget ? box : other;
        auto newer = std::make_shared<Tween>(&newTarget, 1.0, &Transitions::linear);
        for (const auto& k : c.newerKeys) newTarget.tweenKey(*newer, k, -100);
        juggler.add(newer);
        // The newer tween had its keys before it was added, so the takeover already shows here,
        // before another advance.
        EXPECT_EQ(juggler.contains(older), c.olderSurvives);

        // Long enough for both tweens. An older one with a delay of 5 would need 6 s in all and
        // gets 0.5 + 6, so zero completions below mean it was dropped, not that it ran short of
        // time.
        juggler.advanceTime(c.olderDelay + 1.0);
        EXPECT_TRUE(newer->isComplete());
        if (c.olderSurvives) {
            EXPECT_EQ(olderCalls.completions, 1);
        } else {
            EXPECT_EQ(olderCalls.completions, 0) << "a fully taken-over tween never completes";
            EXPECT_EQ(olderCalls.updates, updatesBefore) << "nor updates again";
        }
        // Whatever the newer tween animates ends where it says.
        for (const auto& k : c.newerKeys) {
            EXPECT_FLOAT_EQ(k == "x" ? newTarget.x : newTarget.y, -100) << k;
        }
        // What the older tween kept, it finished.
        for (const auto& k : c.olderKeys) {
            // A key counts as taken only when both tweens share the target; in the "other target"
            // case x is in both lists and the older tween still finishes it.
            const bool taken = c.sameTarget && std::find(c.newerKeys.begin(), c.newerKeys.end(),
                                                         k) != c.newerKeys.end();
            if (!taken) {
                EXPECT_FLOAT_EQ(k == "x" ? box.x : box.y, 100) << k;
            }
        }
    }
}

TEST(JugglerTest, PropertiesGivenAfterAddingStillTakeOver) {
    auto quad = std::make_shared<Quad>(1, 1);
    Juggler juggler;
    Calls first;
    auto slideIn = juggler.tween(quad, 0.8);
    slideIn->moveTo(320, 40);
    first.watch(*slideIn);
    juggler.advanceTime(0.4);

    // The tween joins the juggler before it has a property, so the takeover of x cannot happen
    // inside tween() and has to follow once animate() names the property.
    juggler.tween(quad, 0.8)->animate(Tween::Prop::X, -310);
    // Covers the 0.4 s the first tween has left and the whole of the second.
    juggler.advanceTime(0.8);
    EXPECT_FLOAT_EQ(quad->x(), -310);
    EXPECT_FLOAT_EQ(quad->y(), 40) << "the first tween kept y";
    EXPECT_EQ(first.completions, 1);
}

TEST(JugglerTest, LaterTweenWinsWhenBothGetTheirPropertiesBeforeTheAdvance) {
    Box box;
    Juggler juggler;
    auto a = juggler.tween(&box, 1.0);
    auto b = juggler.tween(&box, 1.0);
    box.tweenX(*b, 50);  // b was added later, so b keeps x even though a is set up after it
    box.tweenX(*a, 10);
    // One step of the full duration: if a still held x, it would complete here and the check on
    // isComplete() would fail.
    juggler.advanceTime(1.0);
    EXPECT_FLOAT_EQ(box.x, 50);
    EXPECT_FALSE(a->isComplete()) << "a lost its only property and was dropped";
}

TEST(JugglerTest, AddedDuringAnAdvanceStartsInTheNextOne) {
    Box box;
    Juggler juggler;
    TweenPtr second;
    auto first = juggler.tween(&box, 0.5, &Transitions::linear);
    // Runs inside advanceTime(), at the moment the first tween ends. It stores the new tween in
    // the outer variable so the test can look at it afterwards.
    box.tweenX(*first, 10).onComplete([&] {
        second = juggler.tween(&box, 1.0, &Transitions::linear);
        box.tweenY(*second, 100);
    });

    juggler.advanceTime(0.5);
    ASSERT_TRUE(second);
    EXPECT_FALSE(juggler.contains(first)) << "completed objects are dropped";
    EXPECT_TRUE(juggler.contains(second));
    // The new tween got none of the 0.5 s step in which it was created.
    EXPECT_EQ(box.y, 0);
    juggler.advanceTime(0.5);
    // Half of its 1.0 s has passed on a linear path from 0 to 100.
    EXPECT_FLOAT_EQ(box.y, 50);
}

// The rule holds across nesting: whatever a callback adds anywhere in the tree waits for the
// next advance, also in a nested juggler whose turn in this advance is still to come, and
// also deeper down or after the nested juggler moved to another parent.
TEST(JugglerTest, AddedAnywhereInTheTreeDuringAnAdvanceStartsInTheNextOne) {
    struct Case {
        const char* name;
        int depth;      // 1: the later juggler is a child of the root; 2: a grandchild
        bool movedOut;  // the nested juggler is advanced on its own afterwards
    };
    for (const Case& c :
         {Case{"child", 1, false}, Case{"grandchild", 2, false}, Case{"moved out", 1, true}}) {
        SCOPED_TRACE(c.name);
        Box box;
        Juggler root;
        auto early = std::make_shared<Juggler>();
        auto middle = std::make_shared<Juggler>();
        auto later = std::make_shared<Juggler>();
        // Added first, so it has its turn first and its callback runs while the later juggler is
        // still waiting for its own.
        root.add(early);
        if (c.depth == 2) {
            root.add(middle);
            middle->add(later);
        } else {
            root.add(later);
        }
        TweenPtr added;
        // The delay equals the first step, so the callback fires within that step.
        early->delayCall(
            [&] {
                added = later->tween(&box, 1.0, &Transitions::linear);
                box.tweenX(*added, 100);
            },
            0.25);

        root.advanceTime(0.25);
        ASSERT_TRUE(added);
        EXPECT_EQ(box.x, 0) << "moved in the advance it was added in";
        if (c.movedOut) {
            // Outside the root, the later juggler gets its next advance directly. The new tween
            // must move in it: a wait tied to the root's advances would leave x at 0 instead of
            // 25.
            root.remove(later);
            later->advanceTime(0.25);
        } else {
            root.advanceTime(0.25);
        }
        EXPECT_FLOAT_EQ(box.x, 25);
    }
}

TEST(JugglerTest, RemovingDuringAnAdvanceIsSafe) {
    Box box;
    Juggler juggler;
    Calls victimCalls;
    // Created ahead of the remover so that its callback can name it, but added after it, so the
    // victim's turn is still to come when it is removed.
    auto victim = std::make_shared<Tween>(&box, 1.0);
    auto self = std::make_shared<Tween>(&box, 1.0);
    auto remover = juggler.tween(&box, 1.0);
    // The remover animates x and the victim y, so the victim goes because of remove() and not
    // because its property was taken over.
    box.tweenX(*remover, 1).onUpdate([&] {
        juggler.remove(victim);
        juggler.remove(remover);  // itself, while it runs
    });
    box.tweenY(*victim, 1);
    victimCalls.watch(*victim);
    juggler.add(victim);
    // This tween animates nothing, yet its onUpdate has to run, as that call is what takes it out
    // of the juggler.
    self->onUpdate([&] { juggler.remove(self); });
    juggler.add(self);

    juggler.advanceTime(0.1);
    EXPECT_EQ(victimCalls.updates, 0) << "removed before its turn: it does not move";
    EXPECT_FALSE(juggler.contains(remover));
    EXPECT_FALSE(juggler.contains(self));
    EXPECT_EQ(juggler.size(), 0u);
}

TEST(JugglerTest, NestedJugglerCanRemoveItselfAndPurgeWorksMidAdvance) {
    Juggler parent;
    auto child = std::make_shared<Juggler>();
    // The callback needs a plain pointer: child itself is reset below, and a shared pointer held
    // in the callback would keep the juggler alive from within.
    Juggler* raw = child.get();
    int laterCalls = 0;
    child->delayCall([&] { parent.remove(raw); }, 0.1);
    child->delayCall([&] { ++laterCalls; }, 0.1);
    parent.add(child);
    child.reset();  // the parent holds the only reference

    parent.advanceTime(0.1);  // the child is dropped during its own advance
    EXPECT_EQ(parent.size(), 0u);
    EXPECT_EQ(laterCalls, 1) << "the rest of that advance still ran";

    Juggler juggler;
    int afterPurge = 0;
    // The purge drops the second call before its turn. The zero-delay call made right after the
    // purge survives it, but waits for the next advance, so the count goes from 0 to 1 only there.
    juggler.delayCall(
        [&] {
            juggler.purge();
            juggler.delayCall([&] { ++afterPurge; }, 0);
        },
        0.1);
    juggler.delayCall([&] { ++afterPurge; }, 0.1);  // purged before its turn
    juggler.advanceTime(0.1);
    EXPECT_EQ(afterPurge, 0);
    juggler.advanceTime(0.1);
    EXPECT_EQ(afterPurge, 1);
}

TEST(JugglerTest, DelayedCallFiresOnceAfterItsDelayAndCanBeCancelled) {
    Juggler juggler;
    int fired = 0, cancelled = 0;
    juggler.delayCall([&] { ++fired; }, 0.3);
    auto handle = juggler.delayCall([&] { ++cancelled; }, 0.3);
    juggler.advanceTime(0.2);
    EXPECT_EQ(fired, 0);
    // Cancelled at 0.2 s, before the 0.3 s delay is over.
    juggler.remove(handle);
    juggler.advanceTime(0.1);
    // Far past the due time, to show that the call does not fire a second time.
    juggler.advanceTime(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(juggler.size(), 0u);
}

TEST(JugglerTest, RepeatedDelayedCallCatchesUpEveryPeriod) {
    Juggler juggler;
    int fired = 0;
    juggler.delayCall([&] { ++fired; }, 0.25)->setRepeatCount(3);
    // 0.6 s holds two full periods of 0.25 s, so one advance fires twice and 0.1 s is left over.
    juggler.advanceTime(0.6);
    EXPECT_EQ(fired, 2);
    // Time for 40 more periods, but the repeat count allows one more call, after which the object
    // leaves the juggler.
    juggler.advanceTime(10);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(juggler.size(), 0u);
}

TEST(JugglerTest, RemoveTweensOfOneTarget) {
    auto a = std::make_shared<Quad>(1, 1);
    auto b = std::make_shared<Quad>(1, 1);
    Juggler juggler;
    // This tween uses x and y and the next one alpha, so neither takes over from the other and
    // removeTweens() has two to find.
    juggler.tween(a, 1)->moveTo(5, 5);
    juggler.tween(a, 1)->fadeTo(0);
    juggler.tween(b, 1)->moveTo(5, 5);
    juggler.delayCall([] {}, 1);

    EXPECT_TRUE(juggler.containsTweens(a.get()));
    juggler.removeTweens(a.get());
    EXPECT_FALSE(juggler.containsTweens(a.get()));
    EXPECT_TRUE(juggler.containsTweens(b.get()));
    // Left are the tween of b and the delayed call, which has no target to match.
    EXPECT_EQ(juggler.size(), 2u);
}

}  // namespace
}  // namespace engine
