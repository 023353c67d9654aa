/*
 * Draws text fields through a renderer and checks the pixels that come back. The fixture registers
 * two fonts, puts a field under a fresh root and returns the frame; the tests then measure its ink
 * by bounding box, by bands of rows or by strongest colour. Others compare whole frames, or read
 * the renderer's counters of layouts and quads. The first font registered doubles as the fallback,
 * so the order in the set-up matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/platform/Log.h"

namespace engine::test {
namespace {

class TextTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base set-up ends just that function; without this return the lines below
        // would go on to use the renderer.
        if (IsSkipped()) return;
        ASSERT_TRUE(renderer->fonts().registerFile("Verdana Bold", kDejaVuBold));
        ASSERT_TRUE(renderer->fonts().registerFile("BorisBlackBloxx", kLeagueSpartanBlack));
    }

    // A field in a root sprite, drawn on a surface of a size.
    PixelData drawField(const TextFieldPtr& field, int width = 256, int height = 160) {
        // A new root for each call lets a test draw the same field several times, changed in
        // between, with nothing else on the surface.
        Sprite root;
        root.addChild(field);
        return drawFrame(root, width, height);
    }
};

// Bands of rows with ink, top to bottom: one per line of text.
std::vector<Ink> inkLines(const PixelData& pixels, int threshold = 64) {
    // One pass over the rows, with inLine telling whether the row above had ink. Ink in rows 3 to
    // 5 and in row 8 gives two bands, 3 to 6 and 8 to 9, as bottom is exclusive. A line holding
    // just a dotted i would count as two bands, so texts measured here need letters without such
    // gaps.
    std::vector<Ink> lines;
    bool inLine = false;
    for (int y = 0; y < pixels.height; ++y) {
        Ink row;
        row.left = pixels.width;
        for (int x = 0; x < pixels.width; ++x) {
            const Rgba c = pixelAt(pixels, x, y);
            // The strongest channel decides, so coloured text counts too. With the default
            // threshold a value of 64 is still background and 65 is ink.
            if (std::max({c.r, c.g, c.b}) <= threshold) continue;
            row.found = true;
            row.left = std::min(row.left, x);
            row.right = std::max(row.right, x + 1);
        }
        if (row.found && !inLine) {
            lines.push_back(Ink{row.left, y, row.right, y + 1, true});
        } else if (row.found) {
            Ink& line = lines.back();
            line.left = std::min(line.left, row.left);
            line.right = std::max(line.right, row.right);
            line.bottom = y + 1;
        }
        inLine = row.found;
    }
    return lines;
}

struct AlignCase {
    const char* name;
    const char* font;
    HAlign h;
    VAlign v;
};

class TextAlignmentTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignmentTest, InkSitsInTheBoxAsAligned) {
    const AlignCase& c = GetParam();
    constexpr float kSize = 24, kLeft = 20, kTop = 30, kWidth = 200, kHeight = 100;
    auto field = std::make_shared<TextField>(kWidth, kHeight, "Hg", c.font, kSize, 0xffffff);
    field->setPosition(kLeft, kTop);
    field->setHAlign(c.h);
    field->setVAlign(c.v);
    const Ink ink = inkBounds(drawField(field));
    ASSERT_TRUE(ink.found);

    // The box covers 20 to 220 across and 30 to 130 down, well inside the 256 x 160 surface, so
    // ink that strays from it shows up instead of being cut off.
    EXPECT_GE(ink.left, kLeft);
    EXPECT_LE(ink.right, kLeft + kWidth);
    EXPECT_GE(ink.top, kTop);
    EXPECT_LE(ink.bottom, kTop + kHeight);
    switch (c.h) {
        case HAlign::Left:
            EXPECT_LE(ink.left - kLeft, 4);
            break;
        case HAlign::Center:
            EXPECT_NEAR(ink.centerX(), kLeft + kWidth / 2, 2);
            break;
        case HAlign::Right:
            EXPECT_LE(kLeft + kWidth - ink.right, 4);
            break;
    }
    // The vertical limits grow with the font size, because a line is taller than its ink. At size
    // 24 they allow 9.6 pixels below the top, 4.8 either side of the middle at 80, and 8.4 above
    // the bottom.
    switch (c.v) {
        case VAlign::Top:
            EXPECT_LE(ink.top - kTop, 0.4f * kSize);
            break;
        case VAlign::Center:
            EXPECT_NEAR(ink.centerY(), kTop + kHeight / 2, 0.2f * kSize);
            break;
        case VAlign::Bottom:
            EXPECT_LE(kTop + kHeight - ink.bottom, 0.35f * kSize);
            break;
    }
}

// The name of a case becomes part of its test name, so it has to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Alignments, TextAlignmentTest,
    ::testing::Values(
        AlignCase{"LeftTop", "Verdana Bold", HAlign::Left, VAlign::Top},
        AlignCase{"CenterTop", "Verdana Bold", HAlign::Center, VAlign::Top},
        AlignCase{"RightTop", "Verdana Bold", HAlign::Right, VAlign::Top},
        AlignCase{"LeftCenter", "Verdana Bold", HAlign::Left, VAlign::Center},
        AlignCase{"CenterCenter", "Verdana Bold", HAlign::Center, VAlign::Center},
        AlignCase{"RightCenter", "Verdana Bold", HAlign::Right, VAlign::Center},
        AlignCase{"LeftBottom", "Verdana Bold", HAlign::Left, VAlign::Bottom},
        AlignCase{"CenterBottom", "Verdana Bold", HAlign::Center, VAlign::Bottom},
        AlignCase{"RightBottom", "Verdana Bold", HAlign::Right, VAlign::Bottom},
        AlignCase{"OpenTypeCentered", "BorisBlackBloxx", HAlign::Center, VAlign::Center},
        AlignCase{"OpenTypeRightBottom", "BorisBlackBloxx", HAlign::Right, VAlign::Bottom}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, LineBreaksStackCentredLines) {
    auto field = std::make_shared<TextField>(200, 140, "WWW\nnn\nW", "Verdana Bold", 24, 0xffffff);
    field->setPosition(20, 10);
    const std::vector<Ink> lines = inkLines(drawField(field));
    ASSERT_EQ(lines.size(), 3u);
    // No alignment is set, so this also pins the default: the box runs from 20 to 220, with its
    // middle at 120.
    for (const Ink& line : lines) EXPECT_NEAR(line.centerX(), 120, 2);
    EXPECT_GT(lines[0].right - lines[0].left, 2.5 * (lines[2].right - lines[2].left));
    // Equal line spacing: the tops of the two lines of capitals lie two line heights apart.
    const int lineHeight = lines[1].bottom - lines[0].bottom;
    EXPECT_NEAR(lines[2].top - lines[0].top, 2 * lineHeight, 1);
}

TEST_F(TextTest, BakedAtTheSizeOnScreen) {
    auto big = std::make_shared<TextField>(100, 40, "Ag", "Verdana Bold", 24, 0xffffff);
    auto scaled = std::make_shared<TextField>(50, 20, "Ag", "Verdana Bold", 12, 0xffffff);
    // 50 x 20 at size 12, doubled, covers the same 100 x 40 box at size 24.
    scaled->setScale(2);
    const PixelData a = drawField(big);
    const PixelData b = drawField(scaled);
    // Same size on screen, same pixels: the scaled field is not a blown-up small bake.
    EXPECT_EQ(a.rgba, b.rgba);
    // Two blank frames would compare equal too, so the ink must also be as tall as letters of this
    // size.
    const Ink ink = inkBounds(a);
    EXPECT_GT(ink.bottom - ink.top, 20);
}

TEST_F(TextTest, ColourAndAlphaApply) {
    auto field = std::make_shared<TextField>(200, 60, "IIII", "Verdana Bold", 40, 0xff0000);
    PixelData frame = drawField(field);
    Rgba strongest;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (pixelAt(frame, x, y).r > strongest.r) strongest = pixelAt(frame, x, y);
    // Smoothed edges are dimmer than the stems, so the strongest pixel is the one to compare with
    // the full colour.
    EXPECT_TRUE(colorNear(strongest, {255, 0, 0, 255}, 1));

    field->setAlpha(0.5f);
    frame = drawField(field);
    int brightest = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            brightest = std::max(brightest, pixelAt(frame, x, y).r);
    EXPECT_NEAR(brightest, 128, 2);
}

TEST_F(TextTest, StaticTextIsLaidOutOnce) {
    auto field = std::make_shared<TextField>(200, 60, "Score 10", "Verdana Bold", 24, 0xffffff);
    const int before = renderer->textLayoutsBuilt();
    for (int i = 0; i < 5; ++i) {
        field->setX(static_cast<float>(i));  // moving is not a change of layout
        drawField(field);
    }
    EXPECT_EQ(renderer->textLayoutsBuilt(), before + 1);

    field->setText("Score 11");
    drawField(field);
    EXPECT_EQ(renderer->textLayoutsBuilt(), before + 2);
    field->setScale(1.5f);
    drawField(field);
    // The scale takes the size on screen from 24 to 36, which needs a layout of its own, as the
    // new text did.
    EXPECT_EQ(renderer->textLayoutsBuilt(), before + 3);
}

TEST_F(TextTest, UnregisteredFontFallsBackToTheFirstAndSaysSoOnce) {
    std::vector<std::string> lines;
    // The sink refers to the local lines, so it is reset below before they go out of scope.
    Log::setSink([&](const std::string& line) { lines.push_back(line); });
    auto known = std::make_shared<TextField>(200, 60, "Fall", "Verdana Bold", 24, 0xffffff);
    auto unknown = std::make_shared<TextField>(200, 60, "Fall", "Comic Nope", 24, 0xffffff);
    auto another = std::make_shared<TextField>(200, 60, "back", "Comic Nope", 24, 0xffffff);
    another->setY(80);
    const PixelData expected = drawField(known);
    PixelData fallback;
    Sprite root;
    root.addChild(unknown);
    root.addChild(another);
    // Two fields naming the same missing font, drawn three times, give six chances to report it;
    // one report is expected.
    for (int i = 0; i < 3; ++i) fallback = drawFrame(root, 256, 160);
    Log::setSink({});

    // The field that stays matches known in text, size and place, so the frames can be compared
    // pixel by pixel.
    another->removeFromParent();
    EXPECT_EQ(drawFrame(root, 256, 160).rgba, expected.rgba);  // drawn in the first font
    std::vector<std::string> reports;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(reports),
                 [](const std::string& l) { return l.find("Comic Nope") != std::string::npos; });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Verdana Bold"), std::string::npos) << reports[0];
}

TEST_F(TextTest, FullGlyphAtlasIsRebuiltWithoutStaleGlyphs) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    auto field = std::make_shared<TextField>(500, 60, alphabet, "Verdana Bold", 20, 0xffffff);
    // Many large sizes fill the atlas more than once.
    for (float size = 60; size <= 160; size += 4) {
        // Sizes 60 to 160 in steps of 4 are 26 sizes, so 26 letters make up to 676 different glyph
        // images.
        field->setFontSize(size);
        drawField(field, 512, 64);
    }
    field->setFontSize(20);
    const PixelData afterRebuilds = drawField(field, 512, 64);

    // A new renderer starts with an empty atlas and no fonts, hence the second registration. A
    // glyph left over from before a rebuild would make the two frames differ.
    renderer = std::make_unique<Renderer>();
    renderer->fonts().registerFile("Verdana Bold", kDejaVuBold);
    EXPECT_EQ(drawField(field, 512, 64).rgba, afterRebuilds.rgba);
}

TEST_F(TextTest, NothingToDrawDrawsNothing) {
    auto empty = std::make_shared<TextField>(100, 40, "", "Verdana Bold", 24, 0xffffff);
    auto tiny = std::make_shared<TextField>(100, 40, "x", "Verdana Bold", 24, 0xffffff);
    tiny->setScale(0.01f);
    Sprite root;
    root.addChild(empty);
    root.addChild(tiny);
    EXPECT_FALSE(inkBounds(drawFrame(root)).found);
    // A black or fully transparent quad would pass the ink check, so the count has to be zero as
    // well. The tiny field is 24 * 0.01 = 0.24 pixels in size on screen.
    EXPECT_EQ(renderer->quadCount(), 0);
}

}  // namespace
}  // namespace engine::test
