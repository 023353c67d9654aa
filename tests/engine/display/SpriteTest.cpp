/*
 * Exercises the child list of Sprite: adding, moving, removing, finding and sorting children, and
 * the parent link that has to stay in step with it. Most tests name their children with one letter
 * and compare the whole order as a single string, from the bottom child to the top one. Bad
 * indices, foreign children and cycles are tried as well, and must leave the tree as it was or be
 * clamped.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

std::shared_ptr<Quad> named(const std::string& name) {
    auto q = std::make_shared<Quad>(1, 1);
    q->setName(name);
    return q;
}

// Joins the names in list order, so "ab" means that b is drawn over a.
std::string order(const Sprite& s) {
    std::string out;
    for (const auto& c : s.children()) out += c->name();
    return out;
}

TEST(Sprite, AddChildMovesAChildFromItsOldParent) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto x = named("x");
    a->addChild(x);
    a->addChild(named("y"));
    // Passing a reference into a's own list must survive a's removal of it.
    b->addChild(a->children()[0]);
    EXPECT_EQ(order(*a), "y");
    EXPECT_EQ(order(*b), "x");
    EXPECT_EQ(x->parent(), b.get());
}

TEST(Sprite, AddChildAgainMovesItToTheTopAndAddChildAtClamps) {
    auto s = std::make_shared<Sprite>();
    auto a = named("a");
    s->addChild(a);
    s->addChild(named("b"));
    // Adding a present child again takes it out first, so the list goes from "ab" to "ba" and
    // holds no duplicate.
    s->addChild(a);
    EXPECT_EQ(order(*s), "ba");
    // Index 99 is cut to the end and gives "bac"; -5 is cut to 0 and puts d in front.
    s->addChildAt(named("c"), 99);
    s->addChildAt(named("d"), -5);
    EXPECT_EQ(order(*s), "dbac");
}

TEST(Sprite, RefusesItselfAndItsAncestorsAsChildren) {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    outer->addChild(inner);
    const MisuseTolerated tolerated;
    // Accepting either call would close a loop of parents, and a walk up or down the tree would
    // never end.
    inner->addChild(outer);
    inner->addChild(inner);
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_EQ(outer->parent(), nullptr);
}

TEST(Sprite, RemovalAndLookup) {
    auto s = std::make_shared<Sprite>();
    auto a = named("a"), b = named("b"), c = named("c");
    for (const auto& q : {a, b, c}) s->addChild(q);

    EXPECT_EQ(s->getChildAt(1), b);
    EXPECT_EQ(s->getChildAt(3), nullptr);
    EXPECT_EQ(s->getChildAt(-1), nullptr);
    EXPECT_EQ(s->getChildIndex(c.get()), 2);

    s->removeChild(b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(s->getChildIndex(b.get()), -1);
    s->removeChild(b);  // no longer a child: nothing happens
    EXPECT_EQ(order(*s), "ac");

    EXPECT_EQ(s->removeChildAt(5), nullptr);
    // The removed child is handed back to the caller, while a bad index gives null.
    EXPECT_EQ(s->removeChildAt(0), a);
    c->removeFromParent();
    EXPECT_EQ(s->numChildren(), 0);
    EXPECT_EQ(c->parent(), nullptr);

    s->addChild(a);
    s->addChild(b);
    s->removeChildren();
    EXPECT_EQ(s->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(Sprite, SetChildIndexMovesBothWays) {
    auto s = std::make_shared<Sprite>();
    auto a = named("a"), d = named("d");
    s->addChild(a);
    s->addChild(named("b"));
    s->addChild(named("c"));
    s->addChild(d);
    // The index counts after the child has been taken out: "bcd" with a put at 2 is "bcad".
    s->setChildIndex(a, 2);
    EXPECT_EQ(order(*s), "bcad");
    s->setChildIndex(d, 0);
    EXPECT_EQ(order(*s), "dbca");
    const MisuseTolerated tolerated;
    // A quad that was never added is refused, and the order stays as it is.
    s->setChildIndex(named("stranger"), 0);
    EXPECT_EQ(order(*s), "dbca");
}

TEST(Sprite, ContainsItselfAndDescendantsOnly) {
    auto root = std::make_shared<Sprite>();
    auto mid = std::make_shared<Sprite>();
    auto leaf = named("leaf");
    root->addChild(mid);
    mid->addChild(leaf);
    EXPECT_TRUE(root->contains(root.get()));
    EXPECT_TRUE(root->contains(leaf.get()));
    EXPECT_FALSE(mid->contains(root.get()));
    EXPECT_FALSE(root->contains(nullptr));
}

TEST(Sprite, SortIsStable) {
    auto s = std::make_shared<Sprite>();
    // Name: letter for identity, digit for the key.
    for (const char* n : {"a2", "b1", "c2", "d1", "e0", "f1"}) s->addChild(named(n));
    // The comparison returns a negative, zero or positive number, here the difference of the
    // digits. Equal keys keep their old order, so b1, d1 and f1 stay in that sequence.
    s->sortChildren(
        [](const DisplayObject& l, const DisplayObject& r) { return l.name()[1] - r.name()[1]; });
    EXPECT_EQ(order(*s), "e0b1d1f1a2c2");
}

TEST(Sprite, DestroyedParentLeavesSurvivingChildrenDetached) {
    auto child = named("child");
    {
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
    }
    // The child outlives its parent here, so the destructor has to clear the link; otherwise
    // parent() and root() would follow a dead pointer.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->root(), child.get());
}

}  // namespace
}  // namespace engine
