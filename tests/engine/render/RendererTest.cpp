/*
 * Draws small trees and checks the resulting pixels for placement, colour blending, clipping and
 * texture upload. The table-driven tests build one tree per case and compare the box of the
 * covered pixels, or one sampled colour, with numbers worked out by hand. Other tests look at the
 * renderer's own behaviour: what it logs, whether it uploads a texture again and how it gets
 * through a pop without a push.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/platform/Log.h"
#include "tests/engine/store/TraceCapture.h"

namespace engine::test {
namespace {

using RendererTest = GlTest;

struct PlacementCase {
    const char* name;
    float x, y, scaleX, scaleY;
    int left, top, right, bottom;  // covered pixels, right and bottom exclusive
};

class ImagePlacementTest : public GlTest, public ::testing::WithParamInterface<PlacementCase> {};

// Compares the box for exact equality, so an image off by one pixel or with a soft edge above the
// threshold fails. The sample in the middle then confirms the colour.
TEST_P(ImagePlacementTest, CoversExactlyItsPixels) {
    const PlacementCase& c = GetParam();
    Sprite root;
    auto image = std::make_shared<Image>(solidTexture(8, 4, 0x00ff00ff));
    image->setPosition(c.x, c.y);
    image->setScaleX(c.scaleX);
    image->setScaleY(c.scaleY);
    root.addChild(image);
    const PixelData frame = drawFrame(root);

    const Ink ink = inkBounds(frame);
    ASSERT_TRUE(ink.found);
    EXPECT_EQ(ink.left, c.left);
    EXPECT_EQ(ink.top, c.top);
    EXPECT_EQ(ink.right, c.right);
    EXPECT_EQ(ink.bottom, c.bottom);
    EXPECT_TRUE(colorNear(pixelAt(frame, (c.left + c.right) / 2, (c.top + c.bottom) / 2),
                          {0, 255, 0, 255}));
}

// The image is 8 by 4 and scales about its own origin. Scaled by 3 and 2 at (5, 6) it ends at 5 +
// 24 = 29 and 6 + 8 = 14. A negative scale makes it grow the other way: at x 30 with -2 it covers
// 14 to 30, and at y 40 with -2 it covers 32 to 40.
INSTANTIATE_TEST_SUITE_P(Placements, ImagePlacementTest,
                         ::testing::Values(PlacementCase{"origin", 0, 0, 1, 1, 0, 0, 8, 4},
                                           PlacementCase{"moved", 10, 20, 1, 1, 10, 20, 18, 24},
                                           PlacementCase{"scaled", 5, 6, 3, 2, 5, 6, 29, 14},
                                           PlacementCase{"mirroredInPlace", 30, 8, -2, 1, 14, 8, 30,
                                                         12},
                                           PlacementCase{"flipped", 3, 40, 1, -2, 3, 32, 11, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stage's own transform (the game scales its root) applies to everything under it.
TEST_F(RendererTest, RootTransformScalesTheTree) {
    Sprite root;
    root.setScale(0.5f);
    auto image = std::make_shared<Image>(solidTexture(16, 16, 0xffffffff));
    image->setPosition(40, 20);
    root.addChild(image);
    // The root's scale halves both position and size: 40 becomes 20, 20 becomes 10, and the 16
    // pixel side becomes 8.
    const Ink ink = inkBounds(drawFrame(root));
    EXPECT_EQ(ink.left, 20);
    EXPECT_EQ(ink.top, 10);
    EXPECT_EQ(ink.right, 28);
    EXPECT_EQ(ink.bottom, 18);
}

// One image over a plain background. Tint and background are 0xRRGGBB without alpha, and the
// expected alpha is 255 in every case because the frame is cleared opaque.
struct ColorCase {
    const char* name;
    std::uint32_t texture;  // premultiplied 0xRRGGBBAA
    std::uint32_t tint;
    float alpha;
    std::uint32_t background;
    Rgba expected;
};

class ImageColorTest : public GlTest, public ::testing::WithParamInterface<ColorCase> {};

// The image's alpha has to scale all four channels of the texel, since its colour is already
// multiplied by its own alpha. The result is that source plus the background times one minus the
// source's alpha.
TEST_P(ImageColorTest, BlendsPremultiplied) {
    const ColorCase& c = GetParam();
    Sprite root;
    auto image = std::make_shared<Image>(solidTexture(32, 32, c.texture));
    image->setColor(c.tint);
    image->setAlpha(c.alpha);
    root.addChild(image);
    EXPECT_TRUE(colorNear(pixelAt(drawFrame(root, 64, 64, c.background), 16, 16), c.expected));
}

// In translucentTexelAndAlpha the red of 128 is halved to 64 and the alpha becomes about 0.25. The
// white behind keeps about 191, so red is 64 + 191 = 255 while green and blue stay at 191. In
// tintMultiplies 0x80 times 0x80 over 255 gives 64.
INSTANTIATE_TEST_SUITE_P(
    Colors, ImageColorTest,
    ::testing::Values(
        ColorCase{"plain", 0x3366ccff, 0xffffff, 1, 0x000000, {0x33, 0x66, 0xcc, 255}},
        ColorCase{"tintedWhite", 0xffffffff, 0xff8000, 1, 0x000000, {255, 128, 0, 255}},
        ColorCase{"tintMultiplies", 0x80ff40ff, 0x808080, 1, 0x000000, {64, 128, 32, 255}},
        ColorCase{"halfAlphaOverBlue", 0xff0000ff, 0xffffff, 0.5f, 0x0000ff, {128, 0, 127, 255}},
        ColorCase{"translucentTexel", 0x80000080, 0xffffff, 1, 0x00ff00, {128, 127, 0, 255}},
        ColorCase{
            "translucentTexelAndAlpha", 0x80000080, 0xffffff, 0.5f, 0xffffff, {255, 191, 191, 255}},
        ColorCase{"invisible", 0xffffffff, 0xffffff, 0, 0x204060, {0x20, 0x40, 0x60, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, MirroredImageSwapsLeftAndRight) {
    Sprite root;
    auto plain = std::make_shared<Image>(splitTexture(20, 10, 0xff0000, 0x0000ff));
    plain->setPosition(2, 2);
    auto mirrored = std::make_shared<Image>(splitTexture(20, 10, 0xff0000, 0x0000ff));
    // A scale of -1 extends the image to the left of x 42, so it covers 22 to 42. The texture's
    // right half, blue, is then on the left.
    mirrored->setPosition(42, 30);  // the mirror turns it round its left edge
    mirrored->setScaleX(-1);
    root.addChild(plain);
    root.addChild(mirrored);
    const PixelData frame = drawFrame(root);
    EXPECT_TRUE(colorNear(pixelAt(frame, 5, 6), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(frame, 18, 6), {0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(pixelAt(frame, 25, 34), {0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(pixelAt(frame, 38, 34), {255, 0, 0, 255}));
}

TEST_F(RendererTest, RotatedImageTurnsAboutItsPivot) {
    Sprite root;
    auto image = std::make_shared<Image>(splitTexture(20, 10, 0xff0000, 0x0000ff));
    // The pivot is the image's centre, and the position says where that point lands. After a
    // quarter turn the 20 by 10 image is 10 wide and 20 high around (32, 32), so it covers 27 to
    // 37 across and 22 to 42 down.
    image->setPivotX(10);
    image->setPivotY(5);
    image->setPosition(32, 32);
    image->setRotation(std::numbers::pi_v<float> / 2);  // clockwise on screen (y down)
    root.addChild(image);
    const PixelData frame = drawFrame(root);
    const Ink ink = inkBounds(frame);
    EXPECT_EQ(ink.left, 27);
    EXPECT_EQ(ink.right, 37);
    EXPECT_EQ(ink.top, 22);
    EXPECT_EQ(ink.bottom, 42);
    EXPECT_TRUE(colorNear(pixelAt(frame, 32, 25), {255, 0, 0, 255}));  // left half now on top
    EXPECT_TRUE(colorNear(pixelAt(frame, 32, 39), {0, 0, 255, 255}));
}

TEST_F(RendererTest, SolidQuadDrawsItsColourAtItsAlpha) {
    Sprite root;
    auto quad = std::make_shared<Quad>(10, 10, 0x00ff00);
    quad->setAlpha(0.25f);
    root.addChild(quad);
    // White keeps three quarters, 191, in red and blue. Green gets 64 from the quad on top of 191
    // and is full again.
    EXPECT_TRUE(colorNear(pixelAt(drawFrame(root, 64, 64, 0xffffff), 5, 5), {191, 255, 191, 255}));
}

// The clip is given before the sprite's own position and scale, the visible box after them and
// after the cut at the 64 pixel frame.
struct ClipCase {
    const char* name;
    Rectangle clip;  // in the sprite's coordinates
    float spriteX, spriteScale;
    int left, top, right, bottom;  // visible pixels
};

class ClipTest : public GlTest, public ::testing::WithParamInterface<ClipCase> {};

// The white quad is as large as the frame, so in these cases its visible edges come from the clip
// or the frame's border.
TEST_P(ClipTest, CutsToTheRectangle) {
    const ClipCase& c = GetParam();
    Sprite root;
    auto clipped = std::make_shared<Sprite>();
    clipped->setClipRect(c.clip);
    clipped->setX(c.spriteX);
    clipped->setScale(c.spriteScale);
    clipped->addChild(std::make_shared<Quad>(64, 64, 0xffffff));
    root.addChild(clipped);
    // Something after the clipped sprite is not clipped.
    auto after = std::make_shared<Quad>(4, 4, 0xff0000);
    after->setPosition(60, 60);
    root.addChild(after);
    const PixelData frame = drawFrame(root);

    // inkBounds would count the red quad as well. This scan looks at green, which red lacks, and
    // stops at row 56, above that quad.
    Ink white;
    white.left = frame.width, white.top = frame.height;
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (pixelAt(frame, x, y).g > 128) {
                white.found = true;
                white.left = std::min(white.left, x), white.top = std::min(white.top, y);
                white.right = std::max(white.right, x + 1);
                white.bottom = std::max(white.bottom, y + 1);
            }
    ASSERT_TRUE(white.found);
    EXPECT_EQ(white.left, c.left);
    EXPECT_EQ(white.top, c.top);
    EXPECT_EQ(white.right, c.right);
    EXPECT_EQ(white.bottom, c.bottom);
    EXPECT_TRUE(colorNear(pixelAt(frame, 62, 62), {255, 0, 0, 255}));
}

// In movedAndScaled the left edge is 16 + 4 * 2 = 24 and the right edge 24 + 8 * 2 = 40. In
// overTheEdge the clip runs from 50 to 90 and from -10 to 10, so the frame cuts it to 50 to 64 and
// 0 to 10.
INSTANTIATE_TEST_SUITE_P(
    Clips, ClipTest,
    ::testing::Values(ClipCase{"inside", {10, 5, 20, 30}, 0, 1, 10, 5, 30, 35},
                      ClipCase{"movedAndScaled", {4, 4, 8, 6}, 16, 2, 24, 8, 40, 20},
                      ClipCase{"overTheEdge", {50, -10, 40, 20}, 0, 1, 50, 0, 64, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, NestedClipsIntersectAndEmptyClipDrawsNothing) {
    Sprite root;
    auto outer = std::make_shared<Sprite>();
    outer->setClipRect(Rectangle{0, 0, 20, 20});
    auto inner = std::make_shared<Sprite>();
    // Reaches from 10 to 40, but the outer clip ends at 20, so a square from 10 to 20 remains.
    inner->setClipRect(Rectangle{10, 10, 30, 30});
    inner->addChild(std::make_shared<Quad>(64, 64, 0xffffff));
    outer->addChild(inner);
    root.addChild(outer);
    auto empty = std::make_shared<Sprite>();
    // A clip of zero width must hide everything, not count as no clip. The red quad under it would
    // otherwise stretch the measured box over the whole frame.
    empty->setClipRect(Rectangle{40, 40, 0, 10});
    empty->addChild(std::make_shared<Quad>(64, 64, 0xff0000));
    root.addChild(empty);
    const Ink ink = inkBounds(drawFrame(root));
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.top, 10);
    EXPECT_EQ(ink.right, 20);
    EXPECT_EQ(ink.bottom, 20);
}

// The image shrinks to 16 pixels, which makes GL sample the smaller levels. Averaging a single
// colour gives the same colour at each level, so any other result means that the levels are
// missing or wrong.
TEST_F(RendererTest, MipmappedTextureDrawsScaledDown) {
    Sprite root;
    auto image = std::make_shared<Image>(solidTexture(64, 64, 0xff8000ff, true));
    image->setScale(0.25f);
    root.addChild(image);
    EXPECT_TRUE(colorNear(pixelAt(drawFrame(root), 8, 8), {255, 128, 0, 255}));
}

TEST_F(RendererTest, UnusableTextureIsLoggedOnceAndSkipped) {
    std::vector<std::string> lines;
    // The sink refers to the local vector, so it is taken out again before the checks and before
    // the vector goes away.
    Log::setSink([&](const std::string& line) { lines.push_back(line); });
    PixelData wrong;
    wrong.width = 4;
    wrong.height = 4;
    // A 4 by 4 RGBA image needs 64 bytes.
    wrong.rgba.assign(10, 255);  // too short for its size
    Sprite root;
    root.addChild(std::make_shared<Image>(Texture::fromPixels(std::move(wrong))));
    auto fine = std::make_shared<Image>(solidTexture(4, 4, 0xffffffff));
    fine->setX(10);
    root.addChild(fine);
    // Drawn twice, because a renderer that forgot the failure would log it again in the second
    // frame.
    drawFrame(root);
    const PixelData frame = drawFrame(root);
    Log::setSink({});

    EXPECT_TRUE(colorNear(pixelAt(frame, 1, 1), {0, 0, 0, 255}));
    // The good image after the bad one must still be drawn.
    EXPECT_TRUE(colorNear(pixelAt(frame, 11, 1), {255, 255, 255, 255}));
    int reports = 0;
    for (const auto& line : lines)
        if (line.find("cannot upload") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(RendererTest, TextureOfAnEarlierRendererIsUploadedAgain) {
    const TexturePtr texture = solidTexture(8, 8, 0x00ffffff);
    Sprite root;
    root.addChild(std::make_shared<Image>(texture));
    drawFrame(root);
    // The texture object lives on while its renderer is replaced. The new renderer must notice
    // that the upload was not its own, or it would draw with a GL name that means nothing to it.
    renderer = std::make_unique<Renderer>();  // the first one's GL texture is gone
    EXPECT_TRUE(colorNear(pixelAt(drawFrame(root), 4, 4), {0, 255, 255, 255}));
}

// Runs both unmatched pops through a pointer to member. The frame is driven by hand instead of
// with drawFrame, because the pop has to fall between beginFrame and drawTree.
TEST_F(RendererTest, APopWithoutItsPushIsAMisuseAndTheFrameStillDraws) {
    struct Case {
        const char* what;
        void (Renderer::*pop)();
        const char* logged;
    };
    const Case cases[] = {
        {"clip", &Renderer::popClip, "Renderer: popClip without a pushClip"},
        {"target", &Renderer::popTarget, "Renderer: popTarget without a pushTarget"},
    };
    Sprite root;
    root.addChild(std::make_shared<Quad>(4, 4, 0xffffff));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TraceCapture trace;
        renderer->beginFrame(8, 8, 0x000000);
        {
            // Lives just for the pop, so the drawing that follows runs without it.
            const MisuseTolerated tolerated;
            ((*renderer).*c.pop)();
        }
        renderer->drawTree(root);
        renderer->endFrame();
        EXPECT_TRUE(trace.has({c.logged, "(misuse at Renderer.cpp:"})) << trace.text();
        // One call and one quad show that the stray pop neither lost the quad nor split the batch.
        EXPECT_EQ(renderer->drawCalls(), 1);
        EXPECT_EQ(renderer->quadCount(), 1);
    }
}

TEST_F(RendererTest, ClearsToTheGivenColour) {
    Sprite root;
    const PixelData frame = drawFrame(root, 16, 8, 0x123456);
    // Two opposite corners are compared with no tolerance, since a clear involves no blending and
    // has to give the exact bytes.
    EXPECT_TRUE(colorNear(pixelAt(frame, 0, 0), {0x12, 0x34, 0x56, 255}, 0));
    EXPECT_TRUE(colorNear(pixelAt(frame, 15, 7), {0x12, 0x34, 0x56, 255}, 0));
}

}  // namespace
}  // namespace engine::test
