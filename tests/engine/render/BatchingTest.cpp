#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace engine::test {
namespace {

// What a scene is made of, one letter per object in drawing order:
// a, b: frames of atlas A and B; q: solid quad; t: text; e: atlas frame in erase mode;
// [ and ]: a clipped sprite around what is between them. Objects lie one pixel apart, so
// each overlaps the next few, unless the case sets them apart (each in a cell of its own).
struct BatchCase {
    const char* name;
    std::string scene;
    int drawCalls;
    bool apart = false;
};

class BatchingTest : public GlTest, public ::testing::WithParamInterface<BatchCase> {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        // GTEST_SKIP in the base SetUp returns from that function alone, so without this check the
        // lines below would use a null renderer.
        if (IsSkipped()) return;
        renderer->fonts().registerFile("Verdana Bold", kDejaVuBold);
        renderer->fonts().registerFile("BorisBlackBloxx", kLeagueSpartanBlack);
    }
};

TEST_P(BatchingTest, FlushesOnlyOnAChangeOfState) {
    const BatchCase& c = GetParam();
    const TexturePtr atlasA = solidTexture(64, 64, 0xff0000ff);
    const TexturePtr atlasB = solidTexture(64, 64, 0x0000ffff);
    auto root = std::make_shared<Sprite>();
    std::vector<SpritePtr> containers{root};
    int quads = 0, n = 0;
    for (const char kind : c.scene) {
        const float x = c.apart ? static_cast<float>(n % 4 * 60) : static_cast<float>(n % 60);
        const float y = c.apart ? static_cast<float>(n / 4 * 24) : x / 2;
        ++n;
        DisplayObjectPtr object;
        auto frame = [&](const TexturePtr& atlas) {
            return std::make_shared<Image>(
                Texture::fromRegion(atlas, Rectangle{static_cast<float>(n % 8) * 8, 0, 8, 8}));
        };
        switch (kind) {
            case 'a':
                object = frame(atlasA);
                ++quads;
                break;
            case 'b':
                object = frame(atlasB);
                ++quads;
                break;
            case 'q':
                object = std::make_shared<Quad>(4, 4, 0x00ff00);
                ++quads;
                break;
            case 'e':
                object = frame(atlasA);
                object->setBlendMode(BlendMode::Erase);
                ++quads;
                break;
            case 't': {
                auto field = std::make_shared<TextField>(
                    60, 20, "Ok", n % 2 ? "Verdana Bold" : "BorisBlackBloxx", 12, 0xffffff);
                object = field;
                quads += 2;
                break;
            }
            case '[': {
                auto clipped = std::make_shared<Sprite>();
                clipped->setClipRect(Rectangle{0, 0, 32, 32});
                containers.back()->addChild(clipped);
                containers.push_back(clipped);
                continue;
            }
            case ']':
                containers.pop_back();
                continue;
        }
        object->setPosition(x, y);
        containers.back()->addChild(object);
    }
    drawFrame(*root, 256, 256);
    EXPECT_EQ(renderer->drawCalls(), c.drawCalls);
    EXPECT_EQ(renderer->quadCount(), quads);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BatchingTest,
    ::testing::Values(
        BatchCase{"manyFramesOfOneAtlas", std::string(300, 'a'), 1},
        BatchCase{"moreThanOneBufferFull", std::string(5000, 'a'), 2},
        BatchCase{"solidQuadsTogether", "qqqq", 1}, BatchCase{"textureChanges", "aaabbbaaa", 3},
        BatchCase{"solidBetweenFrames", "aaqaa", 3},
        BatchCase{"textFieldsShareTheGlyphAtlas", "tttt", 1},
        // The glyphs, in the middle of their box, lie beside the frames after them.
        BatchCase{"textBetweenFrames", "aaattaa", 2}, BatchCase{"eraseIsItsOwnBatch", "aaeeaa", 3},
        BatchCase{"clipFlushesInAndOut", "aa[aa]aa", 3}, BatchCase{"emptyScene", "", 0},
        // What overlaps nothing drawn after its batch joins it.
        BatchCase{"apartAlternating", "abababab", 2, true},
        BatchCase{"apartSolidAndText", "aqtaqtaqt", 3, true},
        BatchCase{"apartEraseKeepsItsOwn", "aeaeae", 2, true},
        BatchCase{"apartButClipped", "ab[ab]ab", 6, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames of two textures laid over one another: however the batches join, what is drawn later
// is on top, and what overlaps nothing later shares the draw of its texture.
TEST_F(BatchingTest, WhatIsDrawnLaterStaysOnTop) {
    const TexturePtr red = solidTexture(8, 8, 0xff0000ff);
    const TexturePtr blue = solidTexture(8, 8, 0x0000ffff);
    auto root = std::make_shared<Sprite>();
    auto place = [&](const TexturePtr& t, float x, float y) {
        auto image = std::make_shared<Image>(t);
        image->setPosition(x, y);
        root->addChild(image);
    };
    place(red, 0, 0);    // red, under the blue one
    place(blue, 4, 0);   // blue over the red's right half
    place(red, 40, 0);   // red, apart: joins the first red
    place(red, 8, 0);    // red over the blue's right half: must not join the first red
    place(blue, 40, 4);  // blue over the second red apart: joins nothing before it
    const PixelData pixels = drawFrame(*root, 64, 16);
    EXPECT_TRUE(colorNear(pixelAt(pixels, 2, 2), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(pixels, 6, 2), {0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(pixelAt(pixels, 10, 2), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(pixels, 42, 2), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(pixels, 42, 6), {0, 0, 255, 255}));
    EXPECT_EQ(renderer->drawCalls(), 3);  // red (two), blue (two), red
    EXPECT_EQ(renderer->quadCount(), 5);
}

}  // namespace
}  // namespace engine::test
