// The lessons' dimming layer: its size, its spots in canvas units, its safe ends.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "tests/training/AppFixture.h"
#include "training/Assets.h"
#include "training/controls/Spotlight.h"

namespace training::testing {

using SpotlightLayer = AppFixture;

TEST_F(SpotlightLayer, CoversItsSurfaceAtHalfResolution) {
    ASSERT_TRUE(start());
    Spotlight s(640, 1136, 1.5f);
    s.create(0.4f, 0x000000);
    EXPECT_FALSE(s.touchable());
    EXPECT_FLOAT_EQ(s.scaleX(), 2);
    EXPECT_FLOAT_EQ(s.scaleY(), 2);
    ASSERT_NE(s.texture(), nullptr);
    EXPECT_FLOAT_EQ(s.texture()->width(), 320);
    EXPECT_FLOAT_EQ(s.texture()->height(), 568);
    // Half the device's pixels: 640 x 1.5 / 2.
    EXPECT_EQ(s.texture()->source()->pixelWidth, 480);
    EXPECT_FLOAT_EQ(s.width(), 640);
    EXPECT_FLOAT_EQ(s.height(), 1136);
    ASSERT_EQ(s.spots().size(), 2u);
    for (const auto& spot : s.spots()) {
        EXPECT_EQ(spot->blendMode(), engine::BlendMode::Erase);
        EXPECT_FLOAT_EQ(spot->x(), 160);
        EXPECT_FLOAT_EQ(spot->y(), 284);
    }
}

TEST_F(SpotlightLayer, SpotsArePlacedAndSizedInCanvasUnits) {
    ASSERT_TRUE(start());
    Spotlight s(640, 960);
    s.create();
    const auto oval = Assets::getTextureByName("oval");
    ASSERT_NE(oval, nullptr);
    s.updateSpot(1, 495, 780, 160, 200);
    const auto& spot = *s.spots()[1];
    EXPECT_FLOAT_EQ(spot.x(), 247.5f);
    EXPECT_FLOAT_EQ(spot.y(), 390);
    EXPECT_FLOAT_EQ(spot.scaleX() * oval->width(), 80);
    EXPECT_FLOAT_EQ(spot.scaleY() * oval->height(), 100);
    // Centred on its point: the pivot is the oval's middle.
    EXPECT_FLOAT_EQ(spot.pivotX(), oval->width() / 2);
    // Without a size the spot keeps the one it has.
    s.updateSpot(1, -1000, -1000);
    EXPECT_FLOAT_EQ(spot.x(), -500);
    EXPECT_FLOAT_EQ(spot.scaleX() * oval->width(), 80);
    // Spot 0 untouched throughout; an unknown spot changes nothing.
    EXPECT_FLOAT_EQ(s.spots()[0]->x(), 160);
    {
        const engine::MisuseTolerated onPurpose;
        s.updateSpot(2, 10, 10, 10, 10);
    }
    EXPECT_FLOAT_EQ(s.spots()[0]->x(), 160);
}

TEST_F(SpotlightLayer, ASurfaceOfNoSizeAndDisposalAreSafe) {
    ASSERT_TRUE(start());
    Spotlight s(0, 0);
    s.create();
    EXPECT_FLOAT_EQ(s.screenWidth(), 1);
    s.updateSpot(0, 5, 5, 10, 10);
    s.dispose();
    EXPECT_EQ(s.texture(), nullptr);
    EXPECT_TRUE(s.spots().empty());
    s.updateSpot(0, 5, 5);  // after disposal: nothing to move
}

}  // namespace training::testing
