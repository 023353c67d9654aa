/*
 * Checks the parts that text drawing is built from, without a renderer: decoding UTF-8,
 * registering fonts, caching glyphs in an atlas and laying out lines. A font feeds glyphs into the
 * atlas, and the layout asks the atlas for the ones its text needs. The atlas tests use very small
 * atlases, so that running out of room is quick to reach and its effect on the layout can be seen.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace engine::test {
namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, Decodes) {
    const std::vector<char32_t> decoded = decodeUtf8(GetParam().bytes);
    EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), GetParam().expected);
}

// A broken sequence gives one U+FFFD as a whole, not one per byte: the two bytes of the cut-off
// euro sign, and the three of the surrogate, each become a single mark. A byte that cannot
// continue a sequence is kept, as the x after \xc3 shows. In new cases a letter a to f or a digit
// must not directly follow a hex escape, which would swallow it.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Test,
                         ::testing::Values(Utf8Case{"ascii", "Go!\n1", U"Go!\n1"},
                                           Utf8Case{"twoBytes", "caf\xc3\xa9", U"caf\u00e9"},
                                           Utf8Case{"threeBytes", "\xe2\x82\xac 5", U"\u20ac 5"},
                                           Utf8Case{"fourBytes", "\xf0\x9f\x8e\x89", U"\U0001F389"},
                                           Utf8Case{"truncatedAtTheEnd", "ab\xe2\x82", U"ab\uFFFD"},
                                           Utf8Case{"brokenInTheMiddle", "\xc3x", U"\uFFFDx"},
                                           Utf8Case{"strayContinuation", "\x80z", U"\uFFFDz"},
                                           Utf8Case{"overlong", "\xc0\xaf", U"\uFFFD"},
                                           Utf8Case{"surrogate", "\xed\xa0\x80", U"\uFFFD"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontRegistryTest, BadFilesAreRefusedWithTheirPath) {
    std::vector<std::string> lines;
    Log::setSink([&](const std::string& line) { lines.push_back(line); });
    const std::string junk = ::testing::TempDir() + "not-a-font.ttf";
    // The temporary stream closes at the end of this statement, so the junk is on disk before the
    // registry reads it.
    std::ofstream(junk) << "this is not a font at all";
    FontRegistry fonts;
    EXPECT_FALSE(fonts.registerFile("A", "/nonexistent/font.ttf"));
    EXPECT_FALSE(fonts.registerFile("B", junk));
    Log::setSink({});
    std::remove(junk.c_str());

    EXPECT_TRUE(fonts.empty());
    // With nothing registered there is no fallback either, so a lookup gives null.
    EXPECT_EQ(fonts.find("A"), nullptr);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find("/nonexistent/font.ttf"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(junk), std::string::npos) << lines[1];
}

TEST(FontRegistryTest, FallbackIsTheFirstRegisteredAndNamesReplace) {
    FontRegistry fonts;
    ASSERT_TRUE(fonts.registerFile("Verdana Bold", kDejaVuBold));
    ASSERT_TRUE(fonts.registerFile("BorisBlackBloxx", kLeagueSpartanBlack));
    const auto first = fonts.find("Verdana Bold");
    const auto second = fonts.find("BorisBlackBloxx");
    EXPECT_NE(first, second);
    EXPECT_EQ(fonts.find("Unknown"), first);

    const unsigned revision = fonts.revision();
    ASSERT_TRUE(fonts.registerFile("Verdana Bold", kLeagueSpartanBlack));
    // Registering under a name already in use swaps the font behind it, and the revision grows so
    // that the change can be noticed.
    EXPECT_NE(fonts.find("Verdana Bold"), first);
    EXPECT_GT(fonts.revision(), revision);
}

TEST(GlyphAtlasTest, FillsUpThenStartsAfresh) {
    std::string error;
    const auto font = Font::load(kDejaVuBold, &error);
    ASSERT_TRUE(font) << error;
    GlyphAtlas atlas(128);
    const int glyph = font->glyphIndex(U'W');
    const AtlasGlyph* first = atlas.glyph(*font, glyph, 40);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(atlas.glyph(*font, glyph, 40), first);  // cached, not baked again
    // Each size is a new glyph image, so the loop ends when the atlas has no room left. It leaves
    // sizes at the first size refused.
    int sizes = 41;
    while (atlas.glyph(*font, glyph, sizes) != nullptr) ++sizes;
    EXPECT_LT(sizes, 60);  // a 128 px atlas holds only a few large glyphs

    const unsigned generation = atlas.generation();
    atlas.clear();
    EXPECT_GT(atlas.generation(), generation);
    // The very size refused before now fits, so it was the lack of room that stopped it and not
    // the glyph.
    EXPECT_NE(atlas.glyph(*font, glyph, sizes), nullptr);
}

TEST(TextLayoutTest, ReportsAPartialLayoutWhenTheAtlasIsFull) {
    std::string error;
    const auto font = Font::load(kLeagueSpartanBlack, &error);
    ASSERT_TRUE(font) << error;
    GlyphAtlas atlas(64);
    TextLayout layout;
    EXPECT_FALSE(layout.build(*font, 48, "ABCDEFG", atlas));
    EXPECT_LT(layout.glyphs().size(), 7u);

    GlyphAtlas roomy(512);
    // The same layout is built again on purpose: the exact counts below hold only if the partial
    // result is gone.
    ASSERT_TRUE(layout.build(*font, 48, "AB\nC D", roomy));
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_EQ(layout.glyphs().size(), 4u);  // the space has no ink
    // A and B are glyphs 0 and 1, so the second line starts at 2. The space adds no glyph but does
    // add width.
    EXPECT_EQ(layout.lines()[1].firstGlyph, 2);
    EXPECT_GT(layout.lines()[1].width, layout.lines()[0].width);
}

}  // namespace
}  // namespace engine::test
