/*
 * Turns a short string into a display tree, draws it once and compares the renderer's draw call
 * and quad counts with the expected ones. Each drawable letter goes into the innermost open
 * sprite, so string order is drawing order. The expected counts show where a batch has to end: at
 * a change of texture, blend mode or clip, or when the buffer is full.
 */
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
// [ and ]: a clipped sprite around what is between them.
struct BatchCase {
    const char* name;
    std::string scene;
    int drawCalls;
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
    // The last entry is the sprite being filled. Brackets must balance, because a surplus ] would
    // pop the root and leave nothing to add to.
    std::vector<SpritePtr> containers{root};
    int quads = 0, n = 0;
    for (const char kind : c.scene) {
        const float x = static_cast<float>(n++ % 60);
        DisplayObjectPtr object;
        auto frame = [&](const TexturePtr& atlas) {
            // n has already been advanced here, so the first object takes the region at x 8. The
            // largest offset is 56, which with the width of 8 just fits the 64 pixel atlas.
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
                // One quad for each of the two glyphs of "Ok".
                quads += 2;
                break;
            }
            case '[': {
                auto clipped = std::make_shared<Sprite>();
                clipped->setClipRect(Rectangle{0, 0, 32, 32});
                containers.back()->addChild(clipped);
                containers.push_back(clipped);
                // Goes on to the next letter, since object is still null and must not reach the
                // placement below.
                continue;
            }
            case ']':
                containers.pop_back();
                continue;
        }
        object->setPosition(x, x / 2);
        containers.back()->addChild(object);
    }
    drawFrame(*root);
    EXPECT_EQ(renderer->drawCalls(), c.drawCalls);
    EXPECT_EQ(renderer->quadCount(), quads);
}

// 5000 frames of one atlas need two draws though no state changes, so a full buffer also flushes.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BatchingTest,
    ::testing::Values(
        BatchCase{"manyFramesOfOneAtlas", std::string(300, 'a'), 1},
        BatchCase{"moreThanOneBufferFull", std::string(5000, 'a'), 2},
        BatchCase{"solidQuadsTogether", "qqqq", 1}, BatchCase{"textureChanges", "aaabbbaaa", 3},
        BatchCase{"solidBetweenFrames", "aaqaa", 3},
        BatchCase{"textFieldsShareTheGlyphAtlas", "tttt", 1},
        BatchCase{"textBetweenFrames", "aaattaa", 3}, BatchCase{"eraseIsItsOwnBatch", "aaeeaa", 3},
        BatchCase{"clipFlushesInAndOut", "aa[aa]aa", 3}, BatchCase{"emptyScene", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
