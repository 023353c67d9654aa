/*
 * Checks which object a point finds when hitTest is called on the root of a small display tree.
 * Each test builds sprites and quads, asks the root with a point in root coordinates and compares
 * the raw pointer it gets back, where null means a miss. The parameterized suite takes points
 * through nested transforms, and the single tests cover child order, visibility, touchability,
 * clipping and a zero scale.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "DisplayTestSupport.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

namespace engine {
namespace {

using test::Transform;
constexpr float kPi = std::numbers::pi_v<float>;

struct HitCase {
    const char* name;
    Transform parent;  // of the sprite holding the quad
    Transform quad;    // of a 20 x 10 quad
    Point hit;         // in root coordinates
    Point miss;
};

class HitThroughTransforms : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitThroughTransforms, FindsTheQuadOnlyWhereItIsDrawn) {
    const HitCase& c = GetParam();
    auto root = std::make_shared<Sprite>();
    auto parent = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(20, 10);
    c.parent.applyTo(*parent);
    c.quad.applyTo(*quad);
    parent->addChild(quad);
    root->addChild(parent);

    EXPECT_EQ(root->hitTest(c.hit), quad.get());
    EXPECT_EQ(root->hitTest(c.miss), nullptr);
    // Hit testing and bounds agree.
    EXPECT_TRUE(quad->getBounds(root.get()).contains(c.hit.x, c.hit.y));
}

// Rotated: the quad's local (15, 5) turns to (-5, 15) and moves to (45, 65), so the drawn box
// spans x 40 to 50 and y 50 to 70. MirroredParent: x 10 to 30 inside the parent becomes 70 to 90
// in the root, so 80 hits, while 15 is where the quad would be without the mirror.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitThroughTransforms,
    ::testing::Values(
        HitCase{"Plain", {}, {.x = 50, .y = 50}, {55, 55}, {45, 55}},
        HitCase{"Scaled", {}, {.x = 50, .y = 50, .scaleX = 2, .scaleY = 2}, {85, 65}, {95, 65}},
        HitCase{"Pivot", {}, {.x = 50, .y = 50, .pivotX = 10, .pivotY = 5}, {41, 46}, {61, 50}},
        HitCase{"Mirrored", {}, {.x = 50, .y = 50, .scaleX = -1}, {35, 55}, {55, 55}},
        HitCase{"Rotated", {}, {.x = 50, .y = 50, .rotation = kPi / 2}, {45, 65}, {55, 55}},
        HitCase{"MirroredRotatedPivoted",
                {},
                {.x = 50, .y = 50, .pivotX = 10, .pivotY = 5, .scaleX = -1, .rotation = kPi / 2},
                {50, 45},
                {50, 62}},
        HitCase{"MirroredParent", {.x = 100, .scaleX = -1}, {.x = 10, .y = 10}, {80, 15}, {15, 15}},
        HitCase{"ScaledRotatedParent",
                {.x = 100, .y = 100, .scaleX = 0.5f, .scaleY = 0.5f, .rotation = kPi},
                {},
                {95, 98},
                {105, 98}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HitTest, TopmostChildWinsAndInvisibleOnesMiss) {
    auto root = std::make_shared<Sprite>();
    auto below = std::make_shared<Quad>(10, 10);
    // Both quads cover the same area, so the order of adding alone decides which one is found.
    auto above = std::make_shared<Quad>(10, 10);
    root->addChild(below);
    root->addChild(above);
    EXPECT_EQ(root->hitTest({5, 5}), above.get());
    above->setVisible(false);
    EXPECT_EQ(root->hitTest({5, 5}), below.get());
    // Fully transparent is still there to touch.
    below->setAlpha(0);
    EXPECT_EQ(root->hitTest({5, 5}), below.get());
}

TEST(HitTest, NonTouchableContainerHidesItsWholeSubtree) {
    auto root = std::make_shared<Sprite>();
    auto below = std::make_shared<Quad>(10, 10);
    auto layer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(10, 10);
    inner->addChild(leaf);
    layer->addChild(inner);
    root->addChild(below);
    root->addChild(layer);
    // Stops the test if the leaf is not found at first, since the checks after it would then say
    // nothing about the layer's flag.
    ASSERT_EQ(root->hitTest({5, 5}), leaf.get());

    layer->setTouchable(false);
    EXPECT_EQ(root->hitTest({5, 5}), below.get());
    EXPECT_TRUE(leaf->touchable());  // the leaf itself is unchanged
}

TEST(HitTest, NonTouchableLeafLetsTheTouchThrough) {
    auto root = std::make_shared<Sprite>();
    auto below = std::make_shared<Quad>(10, 10);
    auto label = std::make_shared<Quad>(10, 10);
    label->setTouchable(false);
    root->addChild(below);
    root->addChild(label);
    EXPECT_EQ(root->hitTest({5, 5}), below.get());
}

TEST(HitTest, ClipRectCutsOffTouches) {
    auto root = std::make_shared<Sprite>();
    auto clipped = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(100, 100);
    clipped->addChild(quad);
    clipped->setPosition(10, 10);
    clipped->setClipRect(Rectangle{0, 0, 20, 20});
    root->addChild(clipped);
    EXPECT_EQ(root->hitTest({15, 15}), quad.get());
    // This point is inside the quad, which reaches to 110, but outside the clip rect, which covers
    // 10 to 30 in root coordinates.
    EXPECT_EQ(root->hitTest({50, 50}), nullptr);
}

TEST(HitTest, ObjectScaledToNothingIsNeverHit) {
    auto root = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(10, 10);
    // A zero scale leaves a matrix without an inverse, so no point can be taken into the quad's
    // space. Even the quad's own position has to miss.
    quad->setScaleX(0);
    root->addChild(quad);
    EXPECT_EQ(root->hitTest({0, 0}), nullptr);
}

}  // namespace
}  // namespace engine
