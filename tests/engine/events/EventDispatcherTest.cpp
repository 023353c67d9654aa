/*
 * Checks that listeners run in the right order and number when they are added, removed or
 * released, also while a dispatch is running. The lambdas append a character or a pointer to a
 * local log, the test dispatches by hand, and the log is compared as a whole, so a missing, extra
 * or misplaced call shows. The first tests use a bare dispatcher; the later ones use a three-level
 * display tree to follow an event up its parents. The lambdas capture locals by reference, so
 * these have to live as long as anything may dispatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"

namespace engine {
namespace {

// What listener 1 of three (0, 1, 2) does the first time it runs.
enum class Action { Nothing, RemoveItself, RemoveEarlier, RemoveLater, AddOne, RemoveAll };

// The digits are listener indexes in the order they were added: "012" means that all three ran.
// The name also becomes part of the test's name, so it must hold only letters, digits or
// underscores.
struct RemovalCase {
    const char* name;
    Action action;
    std::string firstDispatch;   // listeners that ran, in order
    std::string secondDispatch;  // "n" is a listener added during the first dispatch
};

class ChangesDuringDispatch : public ::testing::TestWithParam<RemovalCase> {};

// With RemoveLater, listener 0 runs, then 1 removes 2 before its turn, so both dispatches give
// "01". With AddOne the newcomer sits out the dispatch that added it: "012", then "012n".
TEST_P(ChangesDuringDispatch, TakeEffectAtOnceForRemovalsAndNextTimeForAdditions) {
    const RemovalCase& c = GetParam();
    EventDispatcher d;
    std::string calls;
    // Captured by reference below, because listener 1 is built before ids[1] and ids[2] have their
    // values.
    ListenerId ids[3];
    // Limits the action to the first run; without it AddOne would register another listener in the
    // second dispatch too.
    bool acted = false;
    ids[0] = d.addEventListener("ping", [&](Event&) { calls += '0'; });
    ids[1] = d.addEventListener("ping", [&](Event&) {
        calls += '1';
        if (acted) return;
        acted = true;
        switch (c.action) {
            case Action::Nothing:
                break;
            case Action::RemoveItself:
                d.removeEventListener(ids[1]);
                break;
            case Action::RemoveEarlier:
                d.removeEventListener(ids[0]);
                break;
            case Action::RemoveLater:
                d.removeEventListener(ids[2]);
                break;
            case Action::AddOne:
                // This listener outlives the call that adds it, but its reference is to the test's
                // own string, which is still there for the second dispatch.
                d.addEventListener("ping", [&](Event&) { calls += 'n'; });
                break;
            case Action::RemoveAll:
                d.removeAllEventListeners();
                break;
        }
    });
    ids[2] = d.addEventListener("ping", [&](Event&) { calls += '2'; });

    d.dispatchEventWith("ping");
    EXPECT_EQ(calls, c.firstDispatch);
    // Emptied so that the second comparison sees the second dispatch alone.
    calls.clear();
    d.dispatchEventWith("ping");
    EXPECT_EQ(calls, c.secondDispatch);
}

// RemoveEarlier comes too late for the first dispatch, as listener 0 has already run: "012", then
// "12". RemoveAll lets the running listener finish but stops 2, and leaves nothing for the second
// round. The last lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangesDuringDispatch,
    ::testing::Values(RemovalCase{"Nothing", Action::Nothing, "012", "012"},
                      RemovalCase{"RemoveItself", Action::RemoveItself, "012", "02"},
                      RemovalCase{"RemoveEarlier", Action::RemoveEarlier, "012", "12"},
                      RemovalCase{"RemoveLater", Action::RemoveLater, "01", "01"},
                      RemovalCase{"AddOne", Action::AddOne, "012", "012n"},
                      RemovalCase{"RemoveAll", Action::RemoveAll, "01", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// On a dispatcher without parents, target and currentTarget are the same object. The "b" dispatch
// finds no listener, so one entry is expected in the log.
TEST(EventDispatcher, ListenersHearOnlyTheirTypeAndSeeTheTarget) {
    EventDispatcher d;
    std::vector<std::string> heard;
    d.addEventListener("a", [&](Event& e) {
        EXPECT_EQ(e.target, &d);
        EXPECT_EQ(e.currentTarget, &d);
        // std::any_cast needs the exact type stored, so the payload passed below must be an int.
        EXPECT_EQ(std::any_cast<int>(e.data), 7);
        heard.push_back(e.type);
    });
    d.dispatchEventWith("b");
    d.dispatchEventWith("a", false, 7);
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
}

// Both counting listeners are removed before their type is ever dispatched, so the count must stay
// at 0.
TEST(EventDispatcher, RemovalByTypeAndHasEventListener) {
    EventDispatcher d;
    int calls = 0;
    const ListenerId id = d.addEventListener("a", [&](Event&) { ++calls; });
    d.addEventListener("b", [&](Event&) { ++calls; });
    EXPECT_TRUE(d.hasEventListener("a"));
    EXPECT_EQ(d.numEventListeners(), 2u);
    d.removeEventListener(id);
    d.removeEventListener(id);  // twice: harmless
    EXPECT_FALSE(d.hasEventListener("a"));
    EXPECT_EQ(d.numEventListeners(), 1u);
    // A listener that goes during a dispatch no longer counts, though its entry waits.
    const ListenerId self = d.addEventListener("c", [&](Event&) {
        // The id is read through a reference: it is assigned only after the lambda is built, but
        // well before the dispatch.
        d.removeEventListener(self);
        // The one that still counts is the "b" listener.
        EXPECT_EQ(d.numEventListeners(), 1u);
    });
    d.dispatchEventWith("c");
    d.removeEventListeners("b");
    EXPECT_EQ(d.numEventListeners(), 0u);
    d.dispatchEventWith("a");
    d.dispatchEventWith("b");
    EXPECT_EQ(calls, 0);
}

// The outer listener logs 'o', the first inner dispatch logs 'i' and removes its listener, and the
// second finds none: "oi". The removal must hold even though the outer dispatch is still running.
TEST(EventDispatcher, NestedDispatchWithRemovalIsSafe) {
    EventDispatcher d;
    std::string calls;
    ListenerId inner = 0;
    d.addEventListener("outer", [&](Event&) {
        calls += 'o';
        d.dispatchEventWith("inner");
        d.dispatchEventWith("inner");
    });
    inner = d.addEventListener("inner", [&](Event&) {
        calls += 'i';
        d.removeEventListener(inner);
    });
    d.dispatchEventWith("outer");
    EXPECT_EQ(calls, "oi");
}

// The objects are shared between this struct and their parents, so an object is released only when
// both have let go. A test can therefore end an object's life in the middle of a dispatch.
struct Chain {
    std::shared_ptr<Sprite> top = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> middle = std::make_shared<Sprite>();
    std::shared_ptr<Quad> leaf = std::make_shared<Quad>(1, 1);
    Chain() {
        middle->addChild(leaf);
        top->addChild(middle);
    }
};

// Listeners are added from the top down but must be visited from the leaf up, so the order of
// registration cannot produce the expected result by chance.
TEST(Bubbling, GoesUpTheParentsWithTheOriginalTarget) {
    Chain c;
    std::vector<const EventDispatcher*> visited;
    for (EventDispatcher* d :
         {static_cast<EventDispatcher*>(c.top.get()), static_cast<EventDispatcher*>(c.middle.get()),
          static_cast<EventDispatcher*>(c.leaf.get())}) {
        d->addEventListener("hit", [&visited, leaf = c.leaf.get()](Event& e) {
            EXPECT_EQ(e.target, leaf);
            visited.push_back(e.currentTarget);
        });
    }
    c.leaf->dispatchEventWith("hit", true);
    EXPECT_EQ(visited,
              (std::vector<const EventDispatcher*>{c.leaf.get(), c.middle.get(), c.top.get()}));
    visited.clear();
    // Without bubbling the same listeners are in place, yet only the leaf's own one runs.
    c.leaf->dispatchEventWith("hit", false);
    EXPECT_EQ(visited, std::vector<const EventDispatcher*>{c.leaf.get()});
}

// The stop is asked for by the first of two listeners on the middle object: the second still logs
// 'b', while the top's 't' must be missing.
TEST(Bubbling, StopPropagationLetsTheCurrentObjectFinish) {
    Chain c;
    std::string calls;
    c.middle->addEventListener("hit", [&](Event& e) {
        calls += 'a';
        e.stopPropagation();
    });
    c.middle->addEventListener("hit", [&](Event&) { calls += 'b'; });
    c.top->addEventListener("hit", [&](Event&) { calls += 't'; });
    c.leaf->dispatchEventWith("hit", true);
    EXPECT_EQ(calls, "ab");
}

TEST(Bubbling, ListenerMayDetachAndReleaseObjectsOnTheWay) {
    Chain c;
    // Weak pointers watch the objects without keeping them alive.
    std::weak_ptr<Quad> leafWatch = c.leaf;
    std::weak_ptr<Sprite> middleWatch = c.middle;
    std::string calls;
    c.leaf->addEventListener("hit", [&](Event&) {
        calls += 'l';
        // The leaf's last owners go: the event still reaches the parents it had.
        c.middle->removeChildren();
        c.leaf.reset();
        c.top->removeChildren();
        c.middle.reset();
    });
    c.middle->addEventListener("hit", [&](Event&) { calls += 'm'; });
    c.top->addEventListener("hit", [&](Event&) { calls += 't'; });
    // The dispatch goes through a raw pointer because the listener empties c.leaf while the call
    // is still running.
    Quad* raw = c.leaf.get();
    raw->dispatchEventWith("hit", true);
    EXPECT_EQ(calls, "lmt");
    // Whatever kept the objects alive for the length of the dispatch must have let go by now.
    EXPECT_TRUE(leafWatch.expired());
    EXPECT_TRUE(middleWatch.expired());
}

}  // namespace
}  // namespace engine
