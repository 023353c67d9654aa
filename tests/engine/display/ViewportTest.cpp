#include <gtest/gtest.h>

#include "engine/display/Stage.h"
#include "engine/display/Viewport.h"

namespace engine {
namespace {

constexpr DesignSize kPortrait{640, 960, Fit::Width};

// The design's width fills the surface's; the height shows what the surface's shape gives.
TEST(Viewport, FitWidthScalesToTheSurfaceWidthAndShowsItsHeight) {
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
        EXPECT_NEAR(v.visibleHeight, c.visibleHeight, 1e-4);
        EXPECT_EQ(v.visibleRight(), 640);
        EXPECT_EQ(v.visibleCentreX(), 320);
        EXPECT_EQ(v.pixelWidth, c.width);
        EXPECT_EQ(v.pixelHeight, c.height);
        // The visible part covers the surface exactly.
        EXPECT_NEAR(v.visibleHeight * v.scale, c.height, 1e-9);
    }
}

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
    stage.setSize(1280, 1920);
    EXPECT_EQ(stage.viewport().scale, 2);
    EXPECT_EQ(stage.viewport().visibleHeight, 960);
    stage.setSize(1280, 2560);
    EXPECT_EQ(stage.viewport().visibleHeight, 1280);
    EXPECT_EQ(stage.designSize().width, 640);
}

}  // namespace
}  // namespace engine
