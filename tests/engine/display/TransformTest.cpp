/*
 * Checks the geometry of display objects: the matrix built from their properties, bounds and
 * points converted between spaces, and the setters that change size, rotation and alpha. Single
 * quads show the order of the transform steps, and NestedTree supplies two sibling branches for
 * conversions that go up one side and down the other. Expected values are worked out by hand, and
 * results that pass through a rotation are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "DisplayTestSupport.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

using test::expectNear;
using test::Transform;
constexpr float kPi = std::numbers::pi_v<float>;

struct MatrixCase {
    const char* name;
    Transform t;
    Point local;
    Point expected;  // in the parent's space
};

class TransformOrder : public ::testing::TestWithParam<MatrixCase> {};

// Pivot first, then scale, then rotation, then position.
TEST_P(TransformOrder, MapsALocalPointIntoTheParent) {
    const MatrixCase& c = GetParam();
    Quad q(10, 10);
    c.t.applyTo(q);
    expectNear(q.transformationMatrix().transform(c.local), c.expected);
}

// Each case fails if two steps are swapped. ScaleBeforeRotation: (1, 0) is scaled to (2, 0) and
// turned to (0, 2); turning first would give (0, 1), which a horizontal scale leaves alone.
// PivotThenScale: the pivot itself becomes (0, 0) before scaling, so it lands on the object's
// position whatever the scale.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformOrder,
    ::testing::Values(
        MatrixCase{"Translate", {.x = 5, .y = 7}, {1, 2}, {6, 9}},
        MatrixCase{"PivotThenScale",
                   {.x = 100, .pivotX = 10, .pivotY = 5, .scaleX = 2, .scaleY = 3},
                   {10, 5},
                   {100, 0}},
        MatrixCase{"Mirror", {.x = 50, .scaleX = -1}, {10, 4}, {40, 4}},
        MatrixCase{"ScaleBeforeRotation", {.scaleX = 2, .rotation = kPi / 2}, {1, 0}, {0, 2}},
        MatrixCase{"MirroredRotatedPivoted",
                   {.x = 50, .y = 50, .pivotX = 10, .pivotY = 5, .scaleX = -1, .rotation = kPi / 2},
                   {15, 5},
                   {50, 45}}),
    [](const auto& info) { return std::string(info.param.name); });

// A root with two branches, a enlarged and b shrunk, and a quad inside a. The root has no
// transform of its own, so its space and the space above it are the same.
struct NestedTree {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> a = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> b = std::make_shared<Sprite>();
    std::shared_ptr<Quad> quad = std::make_shared<Quad>(10, 20);

    NestedTree() {
        a->setPosition(100, 0);
        a->setScale(2);
        b->setPosition(0, 50);
        b->setScale(0.5f);
        quad->setPosition(5, 5);
        a->addChild(quad);
        root->addChild(a);
        root->addChild(b);
    }
};

TEST(Bounds, InEverySpaceOfTheTree) {
    NestedTree t;
    expectNear(t.quad->getBounds(t.quad.get()), {0, 0, 10, 20});
    expectNear(t.quad->getBounds(t.a.get()), {5, 5, 10, 20});
    expectNear(t.quad->getBounds(t.root.get()), {110, 10, 20, 40});
    expectNear(t.quad->getBounds(nullptr), {110, 10, 20, 40});
    // A sibling branch: up to the common ancestor, then down into b.
    expectNear(t.quad->getBounds(t.b.get()), {220, -80, 40, 80});
    // And the way back: b's space seen from inside a.
    expectNear(t.b->getTransformationMatrix(t.quad.get()).transform({220, -80}), {0, 0});
}

TEST(Bounds, RotationAndMirroringGiveTheBoxAroundTheCorners) {
    Quad q(10, 20);
    q.setRotation(kPi / 2);
    // A quarter turn takes (x, y) to (-y, x), so the 10 x 20 box reaches from -20 to 0 across and
    // is 10 high. With a null target the quad's own transform still counts.
    expectNear(q.getBounds(nullptr), {-20, 0, 20, 10});
    q.setRotation(0);
    q.setScaleX(-1);
    expectNear(q.getBounds(nullptr), {-10, 0, 10, 20});
}

TEST(Bounds, SpriteUnitesItsChildrenAndAnEmptyOneIsItsOrigin) {
    auto root = std::make_shared<Sprite>();
    auto s = std::make_shared<Sprite>();
    s->setPosition(30, 40);
    root->addChild(s);
    // An empty sprite yields a box without size at its position, not one at the root's origin.
    expectNear(s->getBounds(root.get()), {30, 40, 0, 0});

    auto q1 = std::make_shared<Quad>(10, 10);
    auto q2 = std::make_shared<Quad>(5, 5);
    q2->setPosition(-20, 30);
    s->addChild(q1);
    s->addChild(q2);
    // The children span x -20 to 10 and y 0 to 35 inside the sprite, which is then moved by (30,
    // 40).
    expectNear(s->getBounds(root.get()), {10, 40, 30, 35});
    EXPECT_FLOAT_EQ(s->width(), 30);
    EXPECT_FLOAT_EQ(s->height(), 35);
}

TEST(Bounds, ClipRectLimitsASpritesBounds) {
    auto s = std::make_shared<Sprite>();
    s->addChild(std::make_shared<Quad>(100, 100));
    s->setClipRect(Rectangle{10, 20, 30, 40});
    expectNear(s->getBounds(s.get()), {10, 20, 30, 40});
}

TEST(Size, SettingWidthAndHeightScalesAndKeepsAMirror) {
    Quad q(10, 20);
    q.setScaleX(-2);
    EXPECT_FLOAT_EQ(q.width(), 20);
    q.setWidth(40);
    // Width is reported as positive, so the setter has to keep the sign: 40 / 10 gives 4, and the
    // mirrored object gets -4.
    EXPECT_FLOAT_EQ(q.scaleX(), -4);
    q.setHeight(10);
    EXPECT_FLOAT_EQ(q.scaleY(), 0.5f);
    EXPECT_FLOAT_EQ(q.height(), 10);

    // From a zero scale the size is measured at scale 1.
    q.setScaleY(0);
    // Dividing the new height by the present one would be a division by zero. At scale 1 the quad
    // is 20 high, so 60 needs a scale of 3.
    q.setHeight(60);
    EXPECT_FLOAT_EQ(q.scaleY(), 3);
}

TEST(Size, RotatedObjectReportsItsBoxInTheParent) {
    Quad q(10, 20);
    q.setRotation(kPi / 2);
    EXPECT_NEAR(q.width(), 20, 1e-4);
    EXPECT_NEAR(q.height(), 10, 1e-4);
}

TEST(Conversion, LocalToGlobalAndBackThroughNestedTransforms) {
    NestedTree t;
    t.a->setRotation(kPi / 2);
    const Point global = t.quad->localToGlobal({1, 2});
    // quad (1,2) -> a (6,7) -> scaled (12,14) -> rotated (-14,12) -> moved (86,12).
    expectNear(global, {86, 12});
    // The way back runs through the inverse of each step and must return to the starting point.
    expectNear(t.quad->globalToLocal(global), {1, 2});
}

struct RotationCase {
    float in, out;
};

class RotationNormalised : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RotationNormalised, LandsInMinusPiToPi) {
    Quad q(1, 1);
    q.setRotation(GetParam().in);
    EXPECT_NEAR(q.rotation(), GetParam().out, 1e-5);
}

// Whole turns are taken off or added until the angle is in range: 3/2 pi less 2 pi is -1/2 pi. The
// lower end belongs to the range, so -pi stays as it is.
INSTANTIATE_TEST_SUITE_P(Cases, RotationNormalised,
                         ::testing::Values(RotationCase{kPi / 4, kPi / 4},
                                           RotationCase{3 * kPi / 2, -kPi / 2},
                                           RotationCase{-3 * kPi / 2, kPi / 2},
                                           RotationCase{4 * kPi + 0.5f, 0.5f},
                                           RotationCase{-kPi, -kPi}));

TEST(Properties, AlphaIsClampedAndNonNumbersAreIgnored) {
    Quad q(1, 1);
    q.setAlpha(1.5f);
    EXPECT_EQ(q.alpha(), 1);
    q.setAlpha(-0.5f);
    EXPECT_EQ(q.alpha(), 0);
    q.setAlpha(0.25f);
    const MisuseTolerated tolerated;
    // NaN compares false with everything and can slip through a simple clamp, so it is refused and
    // the old value stays.
    q.setAlpha(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(q.alpha(), 0.25f);
    q.setRotation(std::numeric_limits<float>::infinity());
    EXPECT_EQ(q.rotation(), 0);
}

}  // namespace
}  // namespace engine
