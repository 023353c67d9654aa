/*
 * Checks how TextureAtlas turns an XML description and a sheet texture into named frames, covering
 * geometry, uvs, name lookup and nesting. Most tests wrap SubTexture elements with atlasXml, parse
 * them against a blank sheet and inspect the resulting textures. Failures fall into two
 * parameterised suites: a broken document gives no atlas and fills the error string, while a bad
 * entry is logged and left out and the other entries still load.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/TextureAtlas.h"
#include "tests/engine/store/TraceCapture.h"

namespace engine {
namespace {

// The pixels are all zero because these tests look only at geometry. Width and height are in
// pixels; a scale of 2 halves the logical size of the frames cut from the sheet.
TexturePtr sheet(int width, int height, float scale = 1) {
    PixelData p{width, height, std::vector<std::uint8_t>(std::size_t(width * height * 4))};
    return Texture::fromPixels(std::move(p), scale);
}

void expectRect(const Rectangle& actual, const Rectangle& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// The text goes into the root element unchanged, so callers must pass well-formed elements.
std::string atlasXml(const std::string& subTextures) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<TextureAtlas imagePath=\"sheet.png\">\n" +
           subTextures + "</TextureAtlas>\n";
}

// The entries are deliberately not in name order, so the getNames check also shows the sorting.
// The ball's 10 x 12 pixels sit 3 from the left and 2 from the top of a 16 x 16 frame, which is
// why frameX and frameY are negative.
const char* const kGood = R"(
  <!-- plain, trimmed and rotated frames -->
  <SubTexture name="cone" x="0" y="0" width="20" height="30"/>
  <SubTexture name="ball" x="20" y="0" width="10" height="12" frameX="-3" frameY="-2" frameWidth="16" frameHeight="16"/>
  <SubTexture name="arrow" x="40" y="8" width="8" height="24" rotated="true"/>
)";

TEST(TextureAtlasTest, ParsesPlainTrimmedAndRotatedFrames) {
    std::string error;
    auto atlas = TextureAtlas::parse(sheet(64, 32), atlasXml(kGood), &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->imagePath(), "sheet.png");
    EXPECT_EQ(atlas->getNames(), (std::vector<std::string>{"arrow", "ball", "cone"}));

    auto cone = atlas->getTexture("cone");
    ASSERT_TRUE(cone);
    expectRect(cone->region(), {0, 0, 20, 30});
    // An entry without frame attributes has no frame at all, rather than one equal to its region.
    EXPECT_FALSE(cone->frame());
    EXPECT_FLOAT_EQ(cone->width(), 20);
    EXPECT_FLOAT_EQ(cone->height(), 30);

    auto ball = atlas->getTexture("ball");
    // The frame is checked here too, because it is dereferenced below.
    ASSERT_TRUE(ball && ball->frame());
    expectRect(ball->region(), {20, 0, 10, 12});
    expectRect(*ball->frame(), {-3, -2, 16, 16});
    EXPECT_FLOAT_EQ(ball->width(), 16);  // drawn at its untrimmed size

    // Stored 8 wide and 24 high, drawn 24 wide and 8 high.
    auto arrow = atlas->getTexture("arrow");
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->rotated());
    expectRect(arrow->region(), {40, 8, 8, 24});
    EXPECT_FLOAT_EQ(arrow->width(), 24);
    EXPECT_FLOAT_EQ(arrow->height(), 8);

    // Frames share the sheet's pixels: one texture to bind for all of them.
    EXPECT_EQ(cone->source(), arrow->source());
}

TEST(TextureAtlasTest, FramesAreInLogicalUnitsOfAScaledSheet) {
    auto atlas = TextureAtlas::parse(sheet(64, 32, 2), atlasXml(kGood), nullptr);
    ASSERT_TRUE(atlas);
    // Region and frame values are both divided by the scale: 20 x 30 pixels become 10 x 15, and a
    // frameX of -3 becomes -1.5.
    expectRect(atlas->getTexture("cone")->region(), {0, 0, 10, 15});
    expectRect(*atlas->getTexture("ball")->frame(), {-1.5f, -1, 8, 8});
    EXPECT_FLOAT_EQ(atlas->getTexture("arrow")->width(), 12);
    // Corner 3 is the bottom right one. Its uv is a share of the sheet's pixels, 20 of 64, and so
    // does not change with the scale.
    EXPECT_FLOAT_EQ(atlas->getTexture("cone")->uv(3).x, 20.0f / 64);
}

// Sampling a rotated frame through its corner uvs must give back the picture as drawn.
TEST(TextureAtlasTest, RotatedFrameUvsUndoTheClockwiseTurn) {
    constexpr int W = 3, H = 2;  // drawn size
    // These offsets and the drawn size must agree with the XML below: x is ox, y is oy, and the
    // stored width and height are H and W, swapped by the turn.
    constexpr int sheetW = 8, sheetH = 6, ox = 4, oy = 1;
    // Drawn pixel (x, y) has value 1 + y * W + x; turned clockwise it is stored at
    // (H - 1 - y, x) of the H-wide, W-high stored region.
    std::vector<int> stored(sheetW * sheetH, 0);
    // For example, drawn (0, 0) puts value 1 at sheet column 5, row 1, and drawn (2, 1) puts value
    // 6 at column 4, row 3. The values differ for each drawn pixel, so a wrong turn or a mirrored
    // frame cannot pass.
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) stored[(oy + x) * sheetW + ox + (H - 1 - y)] = 1 + y * W + x;
    }
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        auto atlas = TextureAtlas::parse(
            sheet(sheetW, sheetH, scale),
            atlasXml(R"(<SubTexture name="r" x="4" y="1" width="2" height="3" rotated="true"/>)"),
            nullptr);
        ASSERT_TRUE(atlas);
        auto r = atlas->getTexture("r");
        ASSERT_TRUE(r);
        EXPECT_FLOAT_EQ(r->width() * scale, W);
        EXPECT_FLOAT_EQ(r->height() * scale, H);
        const Point c0 = r->uv(0), c1 = r->uv(1), c2 = r->uv(2), c3 = r->uv(3);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // The half steps aim at the pixel's centre, away from the edges where float
                // rounding could make floor pick a neighbour.
                const float s = (x + 0.5f) / W, t = (y + 0.5f) / H;
                // Blends the corner uvs with corners 0 to 3 as top left, top right, bottom left
                // and bottom right of the drawn picture. For drawn (0, 0), s is 1/6 and t is 1/4;
                // the right uvs give u * 8 = 5.5 and v * 6 = 1.5, which is column 5, row 1, where
                // value 1 was stored.
                const float u = (1 - s) * (1 - t) * c0.x + s * (1 - t) * c1.x + (1 - s) * t * c2.x +
                                s * t * c3.x;
                const float v = (1 - s) * (1 - t) * c0.y + s * (1 - t) * c1.y + (1 - s) * t * c2.y +
                                s * t * c3.y;
                const int px = int(std::floor(u * sheetW)), py = int(std::floor(v * sheetH));
                EXPECT_EQ(stored[py * sheetW + px], 1 + y * W + x) << "drawn " << x << "," << y;
            }
        }
    }
}

// One document that must be refused as a whole. The label becomes part of the test's name, so it
// must be unique in the suite and hold only letters, digits or underscores.
struct BrokenXml {
    const char* label;
    std::string xml;
    const char* reason;
};

class BrokenAtlasXmlTest : public ::testing::TestWithParam<BrokenXml> {};

TEST_P(BrokenAtlasXmlTest, IsRejectedWithAClearReason) {
    std::string error;
    EXPECT_FALSE(TextureAtlas::parse(sheet(64, 64), GetParam().xml, &error));
    // The reason is matched as a substring, so the message may carry more detail around it.
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAtlasXmlTest,
    ::testing::Values(
        BrokenXml{"Truncated",
                  R"(<TextureAtlas imagePath="a.png"><SubTexture name="a" x="0" y="0" wid)",
                  "malformed XML at line 1"},
        BrokenXml{"UnclosedRoot",
                  "<TextureAtlas imagePath=\"a.png\">\n"
                  "<SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>\n",
                  "malformed XML"},
        BrokenXml{"MismatchedClosingTag", "<TextureAtlas>\n\n</Atlas>", "malformed XML at line 3"},
        BrokenXml{"NotXml", "hello", "malformed XML"}, BrokenXml{"Empty", "", "no root element"},
        BrokenXml{"OnlyDeclaration", "<?xml version=\"1.0\"?>", "no root element"},
        BrokenXml{"WrongRoot", R"(<plist><SubTexture name="a"/></plist>)",
                  "root element is <plist>, expected <TextureAtlas>"}),
    [](const auto& info) { return std::string(info.param.label); });

// One element that must be dropped without failing the atlas; the label follows the same naming
// rule as in BrokenXml.
struct BadEntry {
    const char* label;
    const char* subTexture;
    const char* reason;
};

class BadAtlasEntryTest : public ::testing::TestWithParam<BadEntry> {};

TEST_P(BadAtlasEntryTest, IsSkippedAndLoggedWhileTheRestLoads) {
    test::TraceCapture trace;
    // The bad element comes first, so parsing has to carry on past it to reach the good one. In
    // the Duplicate case both elements are named good, and exactly one of them must remain.
    const std::string xml =
        atlasXml(std::string(GetParam().subTexture) +
                 R"(<SubTexture name="good" x="0" y="0" width="4" height="4"/>)");
    std::string error;
    auto atlas = TextureAtlas::parse(sheet(64, 64), xml, &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->getNames(), (std::vector<std::string>{"good"}));
    // Parsing succeeds here, so the reason is looked for in the log and not in the error string.
    EXPECT_TRUE(trace.has({"skipped", GetParam().reason})) << trace.text();
}

// A number must be valid as a whole, so 4px fails despite its leading digit, and nan fails
// although common float parsers accept it. The region outside the texture starts at 60 and is 8
// wide, ending at 68 on a sheet of 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAtlasEntryTest,
    ::testing::Values(
        BadEntry{"NoName", R"(<SubTexture x="0" y="0" width="4" height="4"/>)", "no name"},
        BadEntry{"EmptyName", R"(<SubTexture name="" x="0" y="0" width="4" height="4"/>)",
                 "no name"},
        BadEntry{"MissingHeight", R"(<SubTexture name="a" x="0" y="0" width="4"/>)",
                 "'a': missing attribute 'height'"},
        BadEntry{"MissingX", R"(<SubTexture name="a" y="0" width="4" height="4"/>)",
                 "missing attribute 'x'"},
        BadEntry{"GarbageNumber", R"(<SubTexture name="a" x="0" y="0" width="abc" height="4"/>)",
                 "width 'abc' is not a number"},
        BadEntry{"NumberWithUnit", R"(<SubTexture name="a" x="0" y="0" width="4px" height="4"/>)",
                 "width '4px' is not a number"},
        BadEntry{"EmptyNumber", R"(<SubTexture name="a" x="" y="0" width="4" height="4"/>)",
                 "x '' is not a number"},
        BadEntry{"NotFinite", R"(<SubTexture name="a" x="0" y="nan" width="4" height="4"/>)",
                 "y 'nan' is not a number"},
        BadEntry{"NegativePosition", R"(<SubTexture name="a" x="-2" y="0" width="4" height="4"/>)",
                 "x -2 is negative"},
        BadEntry{"NegativeSize", R"(<SubTexture name="a" x="0" y="0" width="4" height="-4"/>)",
                 "height -4 is negative"},
        BadEntry{"ZeroSize", R"(<SubTexture name="a" x="0" y="0" width="0" height="4"/>)",
                 "empty size"},
        BadEntry{"HalfAFrame",
                 R"(<SubTexture name="a" x="0" y="0" width="4" height="4" frameWidth="8"/>)",
                 "missing attribute 'frameHeight'"},
        BadEntry{
            "GarbageFrame",
            R"(<SubTexture name="a" x="0" y="0" width="4" height="4" frameX="one" frameWidth="8" frameHeight="8"/>)",
            "frameX 'one' is not a number"},
        BadEntry{"BadRotated",
                 R"(<SubTexture name="a" x="0" y="0" width="4" height="4" rotated="yes"/>)",
                 "rotated 'yes' is not true or false"},
        BadEntry{"OutsideTheTexture", R"(<SubTexture name="a" x="60" y="0" width="8" height="4"/>)",
                 "'a': region 60,0 8x4 lies outside the 64x64 texture"},
        BadEntry{"Duplicate", R"(<SubTexture name="good" x="8" y="8" width="4" height="4"/>)",
                 "'good': duplicate name"},
        BadEntry{"OtherElement", R"(<Sprite name="a"/>)", "unexpected element <Sprite>"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TextureAtlasTest, PrefixLookupIsInAscendingNameOrder) {
    auto atlas = std::make_shared<TextureAtlas>(sheet(64, 64));
    // Added out of order; zero-padded numbers sort as numbers would.
    for (const char* name : {"run_10", "run_09", "run_00", "idle_00", "run_01", "runner", "ru"}) {
        // All names use the same region: only names have to be unique, and regions may overlap.
        ASSERT_TRUE(atlas->addRegion(name, {0, 0, 1, 1}));
    }
    EXPECT_EQ(atlas->getNames("run_"),
              (std::vector<std::string>{"run_00", "run_01", "run_09", "run_10"}));
    // The shorter prefix lets in runner, which sorts last because an underscore comes before the
    // letter n. The name ru stays out, being shorter than the prefix.
    EXPECT_EQ(atlas->getNames("run"),
              (std::vector<std::string>{"run_00", "run_01", "run_09", "run_10", "runner"}));
    EXPECT_EQ(atlas->getNames().size(), 7u);
    EXPECT_TRUE(atlas->getNames("walk").empty());
    EXPECT_TRUE(atlas->getTextures("zzz").empty());

    const auto textures = atlas->getTextures("run_");
    ASSERT_EQ(textures.size(), 4u);
    // The pointers must be equal, so both lookups return the same texture object.
    EXPECT_EQ(textures[3], atlas->getTexture("run_10"));
}

TEST(TextureAtlasTest, UnknownNameGivesNull) {
    auto atlas = TextureAtlas::parse(sheet(64, 32), atlasXml(kGood), nullptr);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->getTexture("Cone"), nullptr);  // names are case-sensitive
    EXPECT_EQ(atlas->getTexture(""), nullptr);
}

TEST(TextureAtlasTest, AtlasOfAnAtlasFrameNestsInsideIt) {
    auto outer = TextureAtlas::parse(
        sheet(64, 64),
        atlasXml(R"(<SubTexture name="papers" x="32" y="16" width="32" height="32"/>)"), nullptr);
    ASSERT_TRUE(outer);
    auto inner = TextureAtlas::parse(
        outer->getTexture("papers"),
        atlasXml(R"(<SubTexture name="paper0_00" x="8" y="4" width="8" height="8"/>
                    <SubTexture name="paper0_01" x="30" y="0" width="8" height="8"/>)"),
        nullptr);
    ASSERT_TRUE(inner);
    // The second frame reaches past the 32 x 32 parent and is left out.
    EXPECT_EQ(inner->getNames(), (std::vector<std::string>{"paper0_00"}));
    // The region is given in the outermost sheet's coordinates: 32 + 8 is 40 and 16 + 4 is 20.
    expectRect(inner->getTexture("paper0_00")->region(), {40, 20, 8, 8});
}

}  // namespace
}  // namespace engine
