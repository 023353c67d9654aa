// A text field's outline: the field's glyphs drawn eight times, moved, in the outline's colour,
// beneath its own letters and in the same run; and the same pixels as the eight moved copies
// of the field that the game used to build for it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/platform/Log.h"
#include "tests/engine/display/OutlineCopies.h"

namespace engine::test {
namespace {

constexpr std::uint32_t kFill = 0xFFD700, kEdge = 0x0C140E;
constexpr float kWidth = 2.5f;

// Every batch a frame drew, as it went to the GPU.
struct Recorder : BatchTap {
    struct Batch {
        GLuint texture;
        std::vector<Vertex> vertices;
    };
    std::vector<Batch> batches;
    void batch(GLuint texture, BlendMode, const Vertex* v, int quads) override {
        batches.push_back({texture, std::vector<Vertex>(v, v + quads * 4)});
    }
};

class TextOutlineTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(renderer->fonts().registerFile("BorisBlackBloxx", kLeagueSpartanBlack));
    }
    static TextFieldPtr points(float x, float y) {
        auto field = std::make_shared<TextField>(120, 50, "+100", "BorisBlackBloxx", 36, kFill);
        field->setPosition(x, y);
        return field;
    }
};

struct PlaceCase {
    const char* name;
    float x, y, scale, rotation, alpha;
};

class OutlineQuads : public TextOutlineTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(OutlineQuads, EightMovedCopiesInTheEdgeColourThenTheLettersInOneRun) {
    const PlaceCase& c = GetParam();
    Sprite root;
    auto parent = std::make_shared<Sprite>();
    parent->setPosition(c.x, c.y);
    parent->setScale(c.scale);
    parent->setRotation(c.rotation);
    parent->setAlpha(c.alpha);
    root.addChild(parent);
    auto field = points(10.3f, 20.6f);
    parent->addChild(field);

    // The plain field first: its letters alone.
    Recorder plain;
    renderer->setBatchTap(&plain);
    drawFrame(root, 256, 256);
    ASSERT_EQ(plain.batches.size(), 1u);
    const std::vector<Vertex>& letters = plain.batches[0].vertices;
    const std::size_t n = letters.size();
    ASSERT_EQ(n, 4u * 4);  // four glyphs

    field->setOutline(kWidth, kEdge);
    Recorder outlined;
    renderer->setBatchTap(&outlined);
    drawFrame(root, 256, 256);
    renderer->setBatchTap(nullptr);
    ASSERT_EQ(outlined.batches.size(), 1u) << "one run, one draw";
    const std::vector<Vertex>& all = outlined.batches[0].vertices;
    ASSERT_EQ(all.size(), n * 9);

    const auto colour = [&](std::uint32_t rgb) { return premultipliedColor(rgb, c.alpha); };
    // The letters come last, as they were drawn alone.
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex& v = all[8 * n + i];
        EXPECT_EQ(v.x, letters[i].x);
        EXPECT_EQ(v.y, letters[i].y);
        EXPECT_EQ(v.color, colour(kFill));
    }
    // Beneath them each copy is the letters moved by its offset, seen on screen (whole pixels
    // when nothing turns), in the edge's colour, in the offsets' order.
    const bool turned = c.rotation != 0;
    const auto offsets = TextField::outlineOffsets(kWidth);
    const float cs = std::cos(c.rotation), sn = std::sin(c.rotation);
    for (std::size_t copy = 0; copy < 8; ++copy) {
        const Point o = offsets[copy];
        const float wantX = c.scale * (cs * o.x - sn * o.y);
        const float wantY = c.scale * (sn * o.x + cs * o.y);
        for (std::size_t i = 0; i < n; ++i) {
            const Vertex& v = all[copy * n + i];
            const float dx = v.x - letters[i].x, dy = v.y - letters[i].y;
            if (turned) {
                EXPECT_NEAR(dx, wantX, 1e-3f) << "copy " << copy;
                EXPECT_NEAR(dy, wantY, 1e-3f) << "copy " << copy;
            } else {
                // Where the field's box starts on screen: each copy starts on the whole pixel
                // nearest to its own start, as the letters do.
                const float left = c.x + c.scale * field->x(), top = c.y + c.scale * field->y();
                EXPECT_EQ(dx, std::round(left + wantX) - std::round(left)) << "copy " << copy;
                EXPECT_EQ(dy, std::round(top + wantY) - std::round(top)) << "copy " << copy;
            }
            EXPECT_EQ(v.u, letters[i].u);
            EXPECT_EQ(v.v, letters[i].v);
            EXPECT_EQ(v.color, colour(kEdge)) << "copy " << copy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Places, OutlineQuads,
                         ::testing::Values(PlaceCase{"AsPlaced", 0, 0, 1, 0, 1},
                                           PlaceCase{"HalfSeen", 31.7f, 12.2f, 1, 0, 0.5f},
                                           PlaceCase{"Doubled", 5, 5, 2, 0, 1},
                                           PlaceCase{"Turned", 128, 40, 1, 0.5f, 0.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
    const char* name;
    float x, y, scale, alpha;
};

class OutlinePicture : public TextOutlineTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(OutlinePicture, IsThePictureOfEightMovedCopies) {
    const PictureCase& c = GetParam();
    const auto frame = [&](bool copies) {
        Sprite root;
        auto parent = std::make_shared<Sprite>();
        parent->setPosition(c.x, c.y);
        parent->setScale(c.scale);
        parent->setAlpha(c.alpha);
        root.addChild(parent);
        // Two texts that overlap, so one's edge falls on the other's letters.
        for (const Point at : {Point{10, 10}, Point{40.4f, 31.5f}}) {
            auto field = points(at.x, at.y);
            auto text = std::make_shared<Sprite>();
            text->addChild(field);
            if (copies)
                addOutlineCopies(*text, *field, kWidth, kEdge);
            else
                field->setOutline(kWidth, kEdge);
            parent->addChild(text);
        }
        return drawFrame(root, 256, 160, 0x3A8A2E);
    };
    const PixelData before = frame(true), after = frame(false);
    ASSERT_EQ(before.rgba.size(), after.rgba.size());
    int differing = 0, edge = 0;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            const Rgba a = pixelAt(before, x, y), b = pixelAt(after, x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
            edge += b.r < 40 && b.g < 50 && b.b < 40;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(edge, 100) << "the dark edge is there";
}

INSTANTIATE_TEST_SUITE_P(Places, OutlinePicture,
                         ::testing::Values(PictureCase{"WholePixels", 20, 30, 1, 1},
                                           PictureCase{"BetweenPixels", 20.3f, 30.6f, 1, 1},
                                           PictureCase{"Fading", 20.3f, 30.6f, 1, 0.45f},
                                           PictureCase{"Scaled", 7.5f, 3.2f, 1.5f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextOutlineTest, AnOutlinedTextTooLongForOneBatchIsDrawnWholeInParts) {
    // 500 glyphs, nine times: more quads than one batch holds.
    auto field =
        std::make_shared<TextField>(4000, 50, std::string(500, 'x'), "BorisBlackBloxx", 4, kFill);
    field->setOutline(0.5f, kEdge);
    Sprite root;
    root.addChild(field);
    Recorder recorded;
    renderer->setBatchTap(&recorded);
    drawFrame(root, 256, 64);
    renderer->setBatchTap(nullptr);
    ASSERT_GE(recorded.batches.size(), 2u);
    std::vector<Vertex> all;
    for (const auto& batch : recorded.batches)
        all.insert(all.end(), batch.vertices.begin(), batch.vertices.end());
    ASSERT_EQ(all.size(), 500u * 4 * 9);
    // The edge's copies first, then the letters, as in one run.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::uint32_t want = premultipliedColor(i < 500u * 4 * 8 ? kEdge : kFill, 1);
        ASSERT_EQ(all[i].color, want) << "vertex " << i;
    }
}

TEST_F(TextOutlineTest, AWidthThatIsNoNumberOrBelowZeroDrawsNone) {
    const MisuseTolerated tolerated;
    for (const float width : {-1.0f, std::nanf(""), INFINITY}) {
        auto field = points(0, 0);
        field->setOutline(width, kEdge);
        EXPECT_EQ(field->outlineWidth(), 0) << width;
        Sprite root;
        root.addChild(field);
        Recorder recorded;
        renderer->setBatchTap(&recorded);
        drawFrame(root, 128, 64);
        renderer->setBatchTap(nullptr);
        ASSERT_EQ(recorded.batches.size(), 1u);
        EXPECT_EQ(recorded.batches[0].vertices.size(), 4u * 4) << width;
    }
}

}  // namespace
}  // namespace engine::test
