/*
 * Checks the off-screen surface itself: the row order of its pixels, resizing, writing to PNG and
 * the refusal of impossible sizes. Frames are drawn through the shared fixture, then the context
 * is asked for its size, pixels or file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GlTestSupport.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

namespace engine::test {
namespace {

using OffscreenContextTest = GlTest;

TEST_F(OffscreenContextTest, ReadsTopRowFirstAndResizes) {
    Sprite root;
    root.addChild(std::make_shared<Quad>(40, 3, 0xff0000));
    const PixelData frame = drawFrame(root, 40, 30);
    ASSERT_EQ(frame.width, 40);
    ASSERT_EQ(frame.height, 30);
    EXPECT_EQ(context()->width(), 40);
    // glReadPixels delivers the bottom row first, so red in row 0 shows that the rows come back
    // turned over.
    EXPECT_TRUE(colorNear(pixelAt(frame, 20, 0), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixelAt(frame, 20, 29), {0, 0, 0, 255}, 0));

    const PixelData larger = drawFrame(root, 100, 70);
    EXPECT_EQ(larger.width, 100);
    EXPECT_EQ(larger.height, 70);
    EXPECT_TRUE(colorNear(pixelAt(larger, 20, 2), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixelAt(larger, 60, 2), {0, 0, 0, 255}, 0));
}

TEST_F(OffscreenContextTest, RefusesASizeTheGpuCannotTake) {
    Sprite root;
    drawFrame(root, 20, 10);
    // A refused resize must leave the old surface usable, which the width and the 800 bytes read
    // back confirm.
    EXPECT_FALSE(context()->resize(0, 10));
    EXPECT_FALSE(context()->resize(1 << 20, 10));
    EXPECT_EQ(context()->width(), 20);
    EXPECT_EQ(context()->readPixels().rgba.size(), 20u * 10 * 4);
}

TEST_F(OffscreenContextTest, WritesAPngThatDecodesToTheFrame) {
    Sprite root;
    auto quad = std::make_shared<Quad>(10, 10, 0x3080ff);
    quad->setPosition(5, 5);
    root.addChild(quad);
    const PixelData frame = drawFrame(root, 32, 24, 0x102030);
    const std::string path = ::testing::TempDir() + "offscreen-test.png";
    std::string error;
    ASSERT_TRUE(context()->writePng(path, &error)) << error;
    const auto decoded = ImageDecoder::decodeFile(path, &error);
    // Removed before the assertion, so that a failed decode leaves no file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 32);
    EXPECT_EQ(decoded->height, 24);
    EXPECT_EQ(decoded->rgba, frame.rgba);
}

// Uses no fixture, so it runs even where no context can be made. The message must contain the
// refused size.
TEST(OffscreenContextCreation, RefusesAnEmptySizeWithAReason) {
    std::string error;
    EXPECT_EQ(OffscreenContext::create(0, 10, &error), nullptr);
    EXPECT_NE(error.find("0x10"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::test
