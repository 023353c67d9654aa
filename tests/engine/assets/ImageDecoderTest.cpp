/*
 * Encodes small images in memory, decodes them through ImageDecoder and checks the sizes, pixels
 * and error text that come back. Most tests go through decode, which labels the bytes test.png,
 * and then compare single pixels; the last two read from a temporary folder with decodeFile.
 * Colours go in with straight alpha and are expected back premultiplied, so stored and loaded
 * values can differ once alpha is below 255.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/ImageDecoder.h"
#include "tests/engine/assets/TestImages.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

using test::Rgba;

std::optional<PixelData> decode(const std::string& bytes, std::string* error = nullptr) {
    return ImageDecoder::decodeMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                      bytes.size(), error, "test.png");
}

// Rows are taken as tightly packed with four bytes per pixel: in a 3 wide image, pixel (0, 1)
// starts at byte 12. The coordinates must lie inside the image, as nothing here checks them.
Rgba pixelAt(const PixelData& p, int x, int y) {
    const auto* q = &p.rgba[static_cast<std::size_t>((y * p.width + x) * 4)];
    return {q[0], q[1], q[2], q[3]};
}

// The bytes widen to int before the subtraction, so a difference can go below zero and abs sees
// its true size. The casts in the messages make a failure print numbers instead of characters.
void expectPixel(const Rgba& actual, const Rgba& expected, int tolerance = 0) {
    EXPECT_LE(std::abs(actual.r - expected.r), tolerance) << int(actual.r);
    EXPECT_LE(std::abs(actual.g - expected.g), tolerance) << int(actual.g);
    EXPECT_LE(std::abs(actual.b - expected.b), tolerance) << int(actual.b);
    EXPECT_LE(std::abs(actual.a - expected.a), tolerance) << int(actual.a);
}

struct PremultiplyCase {
    Rgba stored;
    Rgba loaded;
};

class PremultiplyTest : public ::testing::TestWithParam<PremultiplyCase> {};

TEST_P(PremultiplyTest, ColourIsMultipliedByAlphaOnceRoundedToNearest) {
    auto pixels = decode(test::solidPng(2, 1, GetParam().stored));
    ASSERT_TRUE(pixels);
    // Both pixels are compared, so a conversion that stopped after the first one would fail.
    expectPixel(pixelAt(*pixels, 0, 0), GetParam().loaded);
    expectPixel(pixelAt(*pixels, 1, 0), GetParam().loaded);
}

// The odd values pin the rounding: 1 * 128 / 255 is 0.502 and must give 1, and 10 * 254 / 255 is
// 9.96 and must give 10, where truncation would give 0 and 9. Multiplying twice would turn 200 at
// alpha 128 into 50 instead of 100.
INSTANTIATE_TEST_SUITE_P(Cases, PremultiplyTest,
                         ::testing::Values(PremultiplyCase{{200, 100, 50, 255},
                                                           {200, 100, 50, 255}},
                                           PremultiplyCase{{255, 255, 255, 0}, {0, 0, 0, 0}},
                                           PremultiplyCase{{200, 100, 50, 128}, {100, 50, 25, 128}},
                                           PremultiplyCase{{255, 128, 1, 128}, {128, 64, 1, 128}},
                                           PremultiplyCase{{255, 255, 255, 1}, {1, 1, 1, 1}},
                                           PremultiplyCase{{10, 20, 30, 254}, {10, 20, 30, 254}}));

TEST(ImageDecoderTest, EveryPngLayoutBecomesRgba) {
    struct Case {
        int channels;
        std::vector<std::uint8_t> data;
        Rgba loaded;
    };
    // Grey is copied into all three colours and a layout without alpha loads as opaque. The
    // grey+alpha case is premultiplied as well: 200 * 128 / 255 is 100.4, so 100.
    const Case cases[] = {{1, {100}, {100, 100, 100, 255}},
                          {2, {200, 128}, {100, 100, 100, 128}},
                          {3, {10, 20, 30}, {10, 20, 30, 255}},
                          {4, {10, 20, 30, 255}, {10, 20, 30, 255}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels);
        auto pixels = decode(test::encodePng(1, 1, c.channels, c.data));
        ASSERT_TRUE(pixels);
        EXPECT_EQ(pixels->rgba.size(), 4u);
        expectPixel(pixelAt(*pixels, 0, 0), c.loaded);
    }
}

TEST(ImageDecoderTest, KeepsSizeAndPixelOrder) {
    // 3 x 2, each pixel a different red so a transposed or flipped result shows.
    std::vector<std::uint8_t> data;
    for (int i = 0; i < 6; ++i) data.insert(data.end(), {std::uint8_t(i * 40), 0, 0, 255});
    auto pixels = decode(test::encodePng(3, 2, 4, data));
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 3);
    EXPECT_EQ(pixels->height, 2);
    // The reds run 0, 40, 80 in the top row and 120, 160, 200 in the bottom one. A vertical flip
    // would put 200 here.
    EXPECT_EQ(pixelAt(*pixels, 2, 0).r, 80);
    EXPECT_EQ(pixelAt(*pixels, 0, 1).r, 120);
}

TEST(ImageDecoderTest, DecodesJpeg) {
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 16 * 8; ++i) rgb.insert(rgb.end(), {40, 160, 60});
    auto pixels = decode(test::encodeJpg(16, 8, rgb));
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 16);
    EXPECT_EQ(pixels->height, 8);
    // JPEG is lossy, so each channel may be off by up to 3.
    expectPixel(pixelAt(*pixels, 5, 5), {40, 160, 60, 255}, 3);
}

TEST(ImageDecoderTest, BrokenDataGivesAReasonNamingTheSource) {
    const std::string png = test::solidPng(4, 4, {1, 2, 3, 255});
    const std::string cases[] = {
        "", "definitely not an image", png.substr(0, png.size() / 2),  // truncated
        std::string("BM") + std::string(60, '\0'),  // a BMP header: not PNG or JPEG
    };
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_FALSE(decode(bytes, &error));
        EXPECT_NE(error.find("test.png"), std::string::npos) << error;
        // The message has to be longer than the bare prefix, so naming the source without a reason
        // fails.
        EXPECT_GT(error.size(), std::string("test.png: ").size()) << error;
    }
}

TEST(ImageDecoderTest, MissingFileNamesThePath) {
    test::TempFolder folder;
    const std::string path = (folder / "nowhere.png").string();
    std::string error;
    EXPECT_FALSE(ImageDecoder::decodeFile(path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(ImageDecoderTest, DecodesFromFile) {
    test::TempFolder folder;
    test::writeFile(folder / "a.png", test::solidPng(5, 3, {255, 0, 0, 51}));
    auto pixels = ImageDecoder::decodeFile((folder / "a.png").string(), nullptr);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 5);
    // This is the last pixel of the 5 x 3 image, and its red is premultiplied: 255 * 51 / 255 is
    // 51.
    expectPixel(pixelAt(*pixels, 4, 2), {51, 0, 0, 51});
}

}  // namespace
}  // namespace engine
