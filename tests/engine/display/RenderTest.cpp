/*
 * Checks what display objects hand to a painter: corners in stage pixels, texture coordinates,
 * premultiplied colours, clips, blend modes and text. A test builds a small tree under a Sprite,
 * renders it through renderTree into a RecordingPainter and compares the recorded ops with
 * expected values. Most of these are worked out by hand; KeptTransforms, which renders one tree
 * twice with a change in between, asks the child for its matrix instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>

#include "DisplayTestSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace engine {
namespace {

using test::expectNear;
using test::RecordingPainter;
using Kind = RecordingPainter::Kind;
constexpr float kPi = std::numbers::pi_v<float>;

// Starts the walk as if nothing stood above the root: its own matrix is the whole transform so
// far, the alpha is 1 and no blend mode is imposed.
void renderTree(const Sprite& root, RecordingPainter& painter) {
    root.render(painter, root.transformationMatrix(), 1, BlendMode::Auto);
}

// Corners come in the order top left, top right, bottom left, bottom right of the untransformed
// object, so a mirrored or turned one keeps its indices while the positions move.
void expectCorners(const RecordingPainter::Op& op, const std::array<Point, 4>& expected) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("corner " + std::to_string(i));
        expectNear(Point{op.corners[i].x, op.corners[i].y}, expected[i]);
    }
}

TEST(Render, MirroredRotatedImageCornersLandInStagePixels) {
    auto root = std::make_shared<Sprite>();
    auto texture = test::blankTexture(40, 20);
    auto image = std::make_shared<Image>(texture);
    image->setPosition(100, 50);
    image->setPivotX(20);
    image->setPivotY(10);
    image->setScaleX(-1);
    image->setRotation(kPi / 2);
    root->addChild(image);

    RecordingPainter painter;
    renderTree(*root, painter);
    ASSERT_EQ(painter.kinds(), std::vector<Kind>{Kind::Quad});
    const auto& op = painter.ops[0];
    EXPECT_EQ(op.texture, texture.get());
    // The pivot is taken off first, then come scale, rotation and position. Corner (0, 0) becomes
    // (-20, -10), mirrored (20, -10), turned a quarter (10, 20), and moved by (100, 50) it lands
    // at (110, 70).
    expectCorners(op, {{{110, 70}, {110, 30}, {90, 70}, {90, 30}}});
    // Texture coordinates stay with their corner index; were they reordered along with the
    // positions, the mirroring would cancel itself out.
    for (int i = 0; i < 4; ++i) {
        expectNear(Point{op.corners[i].u, op.corners[i].v}, texture->uv(i));
    }
}

TEST(Render, TrimmedFrameDrawsItsRegionInsideTheUntrimmedBox) {
    auto atlas = test::blankTexture(128, 128);
    // 30 x 40 of pixels stored, standing at (5, 7) in a 50 x 60 frame.
    auto frame = Texture::fromRegion(atlas, {10, 20, 30, 40}, Rectangle{-5, -7, 50, 60});
    auto image = std::make_shared<Image>(frame);
    image->setPosition(100, 200);
    auto root = std::make_shared<Sprite>();
    root->addChild(image);
    // The size is that of the untrimmed frame, although only 30 x 40 pixels are drawn.
    EXPECT_FLOAT_EQ(image->width(), 50);
    EXPECT_FLOAT_EQ(image->height(), 60);

    RecordingPainter painter;
    renderTree(*root, painter);
    ASSERT_EQ(painter.ops.size(), 1u);
    const auto& op = painter.ops[0];
    // The negative frame origin pushes the pixels inward: 100 + 5 = 105 and 200 + 7 = 207, then 30
    // and 40 further for the far corner.
    expectCorners(op, {{{105, 207}, {135, 207}, {105, 247}, {135, 247}}});
    // Coordinates are fractions of the whole atlas: the region starts at (10, 20) and ends at (10
    // + 30, 20 + 40), over 128 each way.
    expectNear(Point{op.corners[0].u, op.corners[0].v}, Point{10.0f / 128, 20.0f / 128});
    expectNear(Point{op.corners[3].u, op.corners[3].v}, Point{40.0f / 128, 60.0f / 128});
}

TEST(Render, AlphaMultipliesDownTheTreeIntoAPremultipliedTint) {
    auto root = std::make_shared<Sprite>();
    auto layer = std::make_shared<Sprite>();
    auto image = std::make_shared<Image>(test::blankTexture(4, 4));
    layer->setAlpha(0.5f);
    image->setAlpha(0.5f);
    image->setColor(0xff8040);
    layer->addChild(image);
    root->addChild(layer);

    RecordingPainter painter;
    renderTree(*root, painter);
    ASSERT_EQ(painter.ops.size(), 1u);
    // The alphas give 0.5 * 0.5 = 0.25. Red 255 becomes 63.75, rounded to 0x40; green 128 gives
    // 0x20, blue 64 gives 0x10, and alpha itself is 0x40 in the lowest byte.
    for (const Vertex& v : painter.ops[0].corners) EXPECT_EQ(v.color, 0x40201040u);
}

struct ColorCase {
    std::uint32_t rgb;
    float alpha;
    std::uint32_t rgba;
};

class PremultipliedColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(PremultipliedColor, ScalesEveryChannelByAlpha) {
    EXPECT_EQ(premultipliedColor(GetParam().rgb, GetParam().alpha), GetParam().rgba);
}

// Half of 255 is 127.5 and must round up to 0x80. An alpha of 2 gives the same as 1, so values
// above the range are clamped and cannot spill into the neighbouring channel.
INSTANTIATE_TEST_SUITE_P(Cases, PremultipliedColor,
                         ::testing::Values(ColorCase{0xffffff, 1, 0xffffffff},
                                           ColorCase{0x38761d, 1, 0x38761dff},
                                           ColorCase{0xffffff, 0.5f, 0x80808080},
                                           ColorCase{0x123456, 0, 0x00000000},
                                           ColorCase{0xffffff, 2, 0xffffffff}));

TEST(Render, HiddenAndTransparentObjectsDrawNothing) {
    auto root = std::make_shared<Sprite>();
    auto hidden = std::make_shared<Quad>(5, 5);
    auto clear = std::make_shared<Quad>(5, 5);
    auto hiddenLayer = std::make_shared<Sprite>();
    hidden->setVisible(false);
    clear->setAlpha(0);
    hiddenLayer->setVisible(false);
    hiddenLayer->addChild(std::make_shared<Quad>(5, 5));
    // With a clip set, an empty record also proves that a hidden layer pushes no clip, not just
    // that its child is skipped.
    hiddenLayer->setClipRect(Rectangle{0, 0, 1, 1});
    root->addChild(hidden);
    root->addChild(clear);
    root->addChild(hiddenLayer);

    RecordingPainter painter;
    renderTree(*root, painter);
    EXPECT_TRUE(painter.ops.empty());
}

// A change of an ancestor (or of the object) between two frames reaches what the object draws,
// though every object keeps its own matrix from frame to frame.
struct KeptCase {
    const char* name;
    std::function<void(Sprite& grand, Sprite& parent, Quad& child)> change;
    bool drawn;
};

class KeptTransforms : public ::testing::TestWithParam<KeptCase> {};

// The first frame fills the kept matrices, the change is applied, and the second frame must show
// it. A separate painter for each frame keeps index 0 of the second record free of the first
// frame's quad.
TEST_P(KeptTransforms, AChangeBetweenFramesReachesTheChild) {
    auto root = std::make_shared<Sprite>();
    auto grand = std::make_shared<Sprite>();
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Quad>(10, 10);
    grand->setPosition(20, 30);
    parent->setPosition(4, 6);
    parent->setAlpha(0.8f);
    child->setPosition(5, 5);
    root->addChild(grand);
    grand->addChild(parent);
    parent->addChild(child);
    RecordingPainter first;
    renderTree(*root, first);  // every matrix made and kept
    ASSERT_EQ(first.ops.size(), 1u);

    GetParam().change(*grand, *parent, *child);
    RecordingPainter second;
    renderTree(*root, second);
    // Nothing was drawn, so there is no op to compare and the test ends here.
    if (!GetParam().drawn) {
        EXPECT_TRUE(second.ops.empty());
        return;
    }
    ASSERT_EQ(second.ops.size(), 1u);
    // Where and how opaque the child is now, from its properties and its ancestors'.
    const Matrix m = child->getTransformationMatrix(nullptr);
    // The quad's four local corners go through the child's full matrix, so the expectation follows
    // any change without numbers of its own for each case.
    expectCorners(second.ops[0], {m.transform({0, 0}), m.transform({10, 0}), m.transform({0, 10}),
                                  m.transform({10, 10})});
    // The root is left out because it keeps its default alpha. Unchanged, the product is 1 * 0.8 *
    // 1.
    const float alpha = grand->alpha() * parent->alpha() * child->alpha();
    EXPECT_EQ(second.ops[0].corners[0].color, premultipliedColor(child->color(), alpha));
}

// Each change receives all three objects and touches the one its name tells of. The last argument
// is false where the child must vanish. The name becomes part of the test's name, so it has to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptTransforms,
    ::testing::Values(
        KeptCase{"Unchanged", [](Sprite&, Sprite&, Quad&) {}, true},
        KeptCase{"GrandparentMoved", [](Sprite& g, Sprite&, Quad&) { g.setPosition(-7, 90); },
                 true},
        KeptCase{"ParentScaled", [](Sprite&, Sprite& p, Quad&) { p.setScale(2.5f); }, true},
        KeptCase{"ParentTurned", [](Sprite&, Sprite& p, Quad&) { p.setRotation(kPi / 3); }, true},
        KeptCase{"ParentPivoted", [](Sprite&, Sprite& p, Quad&) { p.setPivotX(3); }, true},
        KeptCase{"ParentResized", [](Sprite&, Sprite& p, Quad&) { p.setWidth(40); }, true},
        KeptCase{"GrandparentFaded", [](Sprite& g, Sprite&, Quad&) { g.setAlpha(0.5f); }, true},
        KeptCase{"ParentClear", [](Sprite&, Sprite& p, Quad&) { p.setAlpha(0); }, false},
        KeptCase{"ParentHidden", [](Sprite&, Sprite& p, Quad&) { p.setVisible(false); }, false},
        KeptCase{"ChildClear", [](Sprite&, Sprite&, Quad& c) { c.setAlpha(0); }, false},
        KeptCase{"ChildMovedAndFaded",
                 [](Sprite&, Sprite&, Quad& c) {
                     c.setPosition(-2, 8);
                     c.setAlpha(0.25f);
                 },
                 true},
        KeptCase{"ParentHiddenMovedAndShown",
                 [](Sprite&, Sprite& p, Quad&) {
                     // All three calls fall between the two frames, so no frame sees the parent
                     // hidden. The move made while it was invisible must still reach the child
                     // once it is shown again.
                     p.setVisible(false);
                     p.setPosition(50, 50);
                     p.setVisible(true);
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Render, SolidQuadHasNoTexture) {
    auto root = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(8, 4, 0x00ff00);
    quad->setPosition(1, 2);
    root->addChild(quad);
    RecordingPainter painter;
    renderTree(*root, painter);
    ASSERT_EQ(painter.ops.size(), 1u);
    // A null texture is how the painter is told to fill with the corner colours alone.
    EXPECT_EQ(painter.ops[0].texture, nullptr);
    // The colour goes in as RGB and comes out as RGBA, with ff added for full opacity.
    EXPECT_EQ(painter.ops[0].corners[0].color, 0x00ff00ffu);
    expectCorners(painter.ops[0], {{{1, 2}, {9, 2}, {1, 6}, {9, 6}}});
}

TEST(Render, ClipRectIsPushedInStagePixelsAroundItsChildren) {
    auto root = std::make_shared<Sprite>();
    auto clipped = std::make_shared<Sprite>();
    clipped->setPosition(10, 20);
    clipped->setScale(2);
    clipped->setClipRect(Rectangle{5, 5, 10, 10});
    clipped->addChild(std::make_shared<Quad>(50, 50));
    root->addChild(clipped);
    root->addChild(std::make_shared<Quad>(1, 1));

    RecordingPainter painter;
    renderTree(*root, painter);
    // The pop has to come before the last quad, which is the clipped sprite's sibling and must not
    // be cut by its rectangle.
    EXPECT_EQ(painter.kinds(),
              (std::vector<Kind>{Kind::PushClip, Kind::Quad, Kind::PopClip, Kind::Quad}));
    // The rectangle is in the sprite's own units: 10 + 2 * 5 = 20 across, 20 + 2 * 5 = 30 down,
    // and a side of 2 * 10 = 20.
    expectNear(painter.ops[0].clip, {20, 30, 20, 20});
}

struct BlendCase {
    const char* name;
    BlendMode parent, child, drawn;
};

class BlendInheritance : public ::testing::TestWithParam<BlendCase> {};

// Auto means taking the mode from above. When nobody up to the root names one, the painter gets
// Normal and never Auto itself.
TEST_P(BlendInheritance, AutoTakesTheParentsMode) {
    const BlendCase& c = GetParam();
    auto root = std::make_shared<Sprite>();
    auto layer = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(1, 1);
    layer->setBlendMode(c.parent);
    quad->setBlendMode(c.child);
    layer->addChild(quad);
    root->addChild(layer);
    RecordingPainter painter;
    renderTree(*root, painter);
    ASSERT_EQ(painter.ops.size(), 1u);
    EXPECT_EQ(painter.ops[0].mode, c.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlendInheritance,
    ::testing::Values(
        BlendCase{"AllAutoIsNormal", BlendMode::Auto, BlendMode::Auto, BlendMode::Normal},
        BlendCase{"InheritsErase", BlendMode::Erase, BlendMode::Auto, BlendMode::Erase},
        BlendCase{"OwnModeWins", BlendMode::Erase, BlendMode::Normal, BlendMode::Normal},
        BlendCase{"OwnErase", BlendMode::Auto, BlendMode::Erase, BlendMode::Erase}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Render, TextFieldIsHandedToThePainterWithItsTransformAndAlpha) {
    auto root = std::make_shared<Sprite>();
    auto field = std::make_shared<TextField>(100, 30, "GO");
    field->setPosition(7, 8);
    field->setAlpha(0.5f);
    root->setBlendMode(BlendMode::Erase);
    root->addChild(field);
    RecordingPainter painter;
    renderTree(*root, painter);
    ASSERT_EQ(painter.kinds(), std::vector<Kind>{Kind::Text});
    EXPECT_EQ(painter.ops[0].field, field.get());
    EXPECT_FLOAT_EQ(painter.ops[0].alpha, 0.5f);
    // The field sets no mode of its own, so it draws with the one set on the root.
    EXPECT_EQ(painter.ops[0].mode, BlendMode::Erase);
    // The field's own origin lands where the field was placed, which shows that the matrix runs
    // from the field to the stage.
    expectNear(painter.ops[0].toStage.transform({0, 0}), {7, 8});
}

TEST(Render, ChildrenRemovedOrAddedWhileDrawingAreSafe) {
    auto root = std::make_shared<Sprite>();
    auto first = std::make_shared<Quad>(1, 1);
    root->addChild(first);
    root->addChild(std::make_shared<Quad>(1, 1));
    RecordingPainter painter;
    // Drawing the first child drops every child, the one being drawn included.
    painter.onQuad = [&] {
        // The test's own reference has to go too, or the quad would live on whatever the renderer
        // does.
        first.reset();
        root->removeChildren();
        root->addChild(std::make_shared<Quad>(1, 1));
    };
    renderTree(*root, painter);
    // Whether the second, removed quad or the newly added one is still drawn is left open. Each
    // call of onQuad empties the root and adds one child, so the count ends at 1 either way.
    EXPECT_GE(painter.ops.size(), 1u);
    EXPECT_EQ(root->numChildren(), 1);
}

}  // namespace
}  // namespace engine
