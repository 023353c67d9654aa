/*
 * Checks how fitDesign maps a design size onto a surface and how Stage uses the result. The tables
 * list surface sizes with the scale, origin, visible part in design units and pixel column
 * expected for them. Fit::Width and Fit::Letterbox share one 640 x 960 design, so their results
 * can be compared directly. The Stage tests then show that the viewport follows the stage's size
 * and that the margins beside the column are painted and reject touches.
 */
#include <gtest/gtest.h>

#include "DisplayTestSupport.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/display/Viewport.h"

namespace engine {
namespace {

constexpr DesignSize kPortrait{640, 960, Fit::Width};

// The design's width fills the surface's; the height shows what the surface's shape gives.
TEST(Viewport, FitWidthScalesToTheSurfaceWidthAndShowsItsHeight) {
    // Scale is width / 640 and the visible height is height / scale: for 720 x 1280 that is 1.125
    // and 1137.7778. On the square surface just 640 of the 960 design units are visible.
    const struct {
        int width, height;
        double scale, visibleHeight;
    } cases[] = {
        {640, 960, 1, 960},
        {480, 720, 0.75, 960},
        {720, 1280, 1.125, 1137.7778},
        {1080, 2340, 1.6875, 1386.6667},
        {900, 900, 1.40625, 640},
        {1, 1, 1.0 / 640, 640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Viewport v = fitDesign(kPortrait, c.width, c.height);
        EXPECT_DOUBLE_EQ(v.scale, c.scale);
        EXPECT_EQ(v.originX, 0);
        EXPECT_EQ(v.originY, 0);
        EXPECT_EQ(v.visibleX, 0);
        EXPECT_EQ(v.visibleY, 0);
        EXPECT_EQ(v.visibleWidth, 640);
        // The table is rounded to four decimals, so this tolerance is wider than the one used for
        // the product below.
        EXPECT_NEAR(v.visibleHeight, c.visibleHeight, 1e-4);
        EXPECT_EQ(v.visibleRight(), 640);
        EXPECT_EQ(v.visibleCentreX(), 320);
        EXPECT_EQ(v.pixelWidth, c.width);
        EXPECT_EQ(v.pixelHeight, c.height);
        // The visible part covers the surface exactly.
        EXPECT_NEAR(v.visibleHeight * v.scale, c.height, 1e-9);
    }
}

constexpr DesignSize kLetterboxed{640, 960, Fit::Letterbox};

// A surface wider than 2:3 shows the whole canvas in a centred column of its shape; a taller
// one is fitted to its width, exactly as before.
TEST(Viewport, LetterboxKeepsThePortraitShapeCentredOnAWideSurface) {
    // For 1920 x 1080 the height decides: 1080 / 960 = 1.125, the column is 640 * 1.125 = 720
    // wide, and (1920 - 720) / 2 = 600 is left on each side. At 1001 x 600 the margin would be
    // 300.5 and is cut to 300.
    const struct {
        int width, height;
        double scale, originX, visibleHeight;
        int pixelX, pixelWidth;
    } cases[] = {
        {1920, 1080, 1.125, 600, 960, 600, 720},  // a landscape desktop window
        {400, 300, 0.3125, 100, 960, 100, 200},   // a small one
        {900, 900, 0.9375, 150, 960, 150, 600},   // square
        {1001, 600, 0.625, 300, 960, 300, 400},   // an odd margin: the column on a whole pixel
        {600, 1200, 0.9375, 0, 1280, 0, 600},     // taller than 2:3: fitted to the width
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Viewport v = fitDesign(kLetterboxed, c.width, c.height);
        EXPECT_DOUBLE_EQ(v.scale, c.scale);
        EXPECT_EQ(v.originX, c.originX);
        EXPECT_EQ(v.originY, 0);
        EXPECT_EQ(v.visibleX, 0);
        EXPECT_EQ(v.visibleY, 0);
        EXPECT_EQ(v.visibleWidth, 640);
        EXPECT_NEAR(v.visibleHeight, c.visibleHeight, 1e-9);
        EXPECT_EQ(v.pixelX, c.pixelX);
        EXPECT_EQ(v.pixelY, 0);
        EXPECT_EQ(v.pixelWidth, c.pixelWidth);
        EXPECT_EQ(v.pixelHeight, c.height);
        EXPECT_TRUE(v.showsPixel(c.originX + 320 * c.scale, c.height / 2.0));
        // The column includes its first pixel and excludes the one just past its width, so column
        // and margins never share a pixel.
        EXPECT_TRUE(v.showsPixel(c.pixelX, 0));
        EXPECT_FALSE(v.showsPixel(c.pixelX - 1, 0));
        EXPECT_FALSE(v.showsPixel(c.pixelX + c.pixelWidth, 0));
    }
}

TEST(Viewport, LetterboxLeavesPortraitSurfacesAsTheWidthFitHasThem) {
    // Several of these are exactly 2:3, where both ways of fitting have to meet without a jump.
    const std::pair<int, int> sizes[] = {{640, 960},   {480, 720},   {720, 1280},
                                         {1080, 2340}, {1080, 2520}, {320, 480}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Viewport a = fitDesign(kLetterboxed, w, h), b = fitDesign(kPortrait, w, h);
        EXPECT_EQ(a.scale, b.scale);
        EXPECT_EQ(a.originX, b.originX);
        EXPECT_EQ(a.visibleHeight, b.visibleHeight);
        EXPECT_EQ(a.pixelX, 0);
        EXPECT_EQ(a.pixelWidth, w);
    }
}

// Beside the column: the margin colour over whatever strays there, and no touch.
TEST(Viewport, TheStagePaintsTheMarginsAndTheyTouchNothing) {
    auto stage = std::make_shared<Stage>(1920, 1080);
    stage->setDesignSize(kLetterboxed);
    stage->setMarginColor(0x0D2A16);
    auto root = std::make_shared<Sprite>();
    // The stage doesn't apply the viewport to its children here; the test copies scale and origin
    // into the root sprite once.
    root->setScale(static_cast<float>(stage->viewport().scale));
    root->setX(static_cast<float>(stage->viewport().originX));
    // Wider than the canvas, as a button parked off its edge is.
    auto wide = std::make_shared<Quad>(1200, 960, 0xFFFFFF);
    // From -280 to 920 in design units is 285 to 1635 in pixels, so the quad reaches into both
    // margins. Without the stage's own check, the points at 599 and 1320 would hit it.
    wide->setX(-280);
    root->addChild(wide);
    stage->addChild(root);

    EXPECT_EQ(stage->hitTest({960, 540}), wide.get());
    EXPECT_EQ(stage->hitTest({599, 540}), nullptr);
    EXPECT_EQ(stage->hitTest({1320, 540}), nullptr);
    EXPECT_EQ(stage->hitTest({1319, 540}), wide.get());

    test::RecordingPainter painter;
    stage->render(painter, stage->transformationMatrix(), 1, BlendMode::Normal);
    ASSERT_EQ(painter.ops.size(), 3u) << "the quad, then the left and right margins";
    const std::uint32_t margin = premultipliedColor(0x0D2A16, 1);
    // The margins are drawn after the quad and so cover it. Corners 0 and 3 are opposite, which is
    // enough to fix each rectangle.
    const float spans[2][2] = {{0, 600}, {1320, 1920}};
    for (int i = 0; i < 2; ++i) {
        const auto& op = painter.ops[1 + i];
        EXPECT_EQ(op.texture, nullptr);
        EXPECT_EQ(op.corners[0].color, margin);
        EXPECT_FLOAT_EQ(op.corners[0].x, spans[i][0]);
        EXPECT_FLOAT_EQ(op.corners[3].x, spans[i][1]);
        EXPECT_FLOAT_EQ(op.corners[0].y, 0);
        EXPECT_FLOAT_EQ(op.corners[3].y, 1080);
    }

    // A portrait surface has no margins to paint.
    stage->setSize(1080, 1920);
    // Old operations are dropped so that the count below belongs to the second rendering alone.
    painter.ops.clear();
    stage->render(painter, stage->transformationMatrix(), 1, BlendMode::Normal);
    EXPECT_EQ(painter.ops.size(), 1u);
}

// An empty design size turns fitting off, so the visible part equals the surface.
TEST(Viewport, NoDesignSizeIsOneUnitPerPixel) {
    const Viewport v = fitDesign({}, 300, 500);
    EXPECT_EQ(v.scale, 1);
    EXPECT_EQ(v.visibleWidth, 300);
    EXPECT_EQ(v.visibleHeight, 500);
}

TEST(Viewport, TheStageKeepsItsViewportWithItsSize) {
    Stage stage(640, 960);
    EXPECT_EQ(stage.viewport().scale, 1);
    stage.setDesignSize(kPortrait);
    // No separate call refreshes the viewport: setSize works it out again from the stored design,
    // 1280 / 640 = 2 and 1920 / 2 = 960.
    stage.setSize(1280, 1920);
    EXPECT_EQ(stage.viewport().scale, 2);
    EXPECT_EQ(stage.viewport().visibleHeight, 960);
    stage.setSize(1280, 2560);
    EXPECT_EQ(stage.viewport().visibleHeight, 1280);
    EXPECT_EQ(stage.designSize().width, 640);
}

}  // namespace
}  // namespace engine
