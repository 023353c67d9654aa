#include <gtest/gtest.h>

#include <string>

#include "engine/assets/TextureAtlas.h"

namespace engine {
namespace {

TexturePtr sheet(int width, int height) {
    PixelData pixels{width, height,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    return Texture::fromPixels(std::move(pixels));
}

std::string described(const std::string& root) {
    return "<TextureAtlas imagePath=\"s.png\" " + root +
           "><SubTexture name=\"a\" x=\"16\" y=\"8\" width=\"16\" height=\"8\"/></TextureAtlas>";
}

// A sheet placed on a page: its frames' coordinates count in the page, at the sheet's place.
TEST(PagePlaceTest, FramesOfAPlacedSheetPointIntoThePage) {
    std::string error;
    const auto atlas = TextureAtlas::parse(
        sheet(64, 32), described(R"(page="p" pageX="128" pageY="64" pageSize="256")"), &error);
    ASSERT_NE(atlas, nullptr) << error;
    const auto frame = atlas->getTexture("a");
    const PagePlace& place = frame->source()->page;
    EXPECT_EQ(place.page, "p");
    EXPECT_EQ(place.x, 128);
    EXPECT_EQ(place.y, 64);
    EXPECT_EQ(place.glyphSize, 0);
    EXPECT_FLOAT_EQ(frame->uv(0).x, (128 + 16) / 256.0f);
    EXPECT_FLOAT_EQ(frame->uv(0).y, (64 + 8) / 256.0f);
    EXPECT_FLOAT_EQ(frame->uv(3).x, (128 + 32) / 256.0f);
    EXPECT_FLOAT_EQ(frame->uv(3).y, (64 + 16) / 256.0f);
    // Its size and region are the sheet's, as without a page.
    EXPECT_EQ(frame->region(), (Rectangle{16, 8, 16, 8}));
}

TEST(PagePlaceTest, TheGlyphsRoomIsReadWithThePlace) {
    std::string error;
    const auto description = AtlasDescription::parse(
        described(R"(page="p" pageX="0" pageY="0" pageSize="2048" glyphX="0" glyphY="1024" )"
                  R"(glyphSize="1024")"),
        &error);
    ASSERT_TRUE(description && description->page) << error;
    EXPECT_EQ(description->page->glyphX, 0);
    EXPECT_EQ(description->page->glyphY, 1024);
    EXPECT_EQ(description->page->glyphSize, 1024);
}

struct BadPlace {
    const char* name;
    const char* root;
    bool parsed;  // the place is read, but the sheet of 64 x 32 does not fit it
};

class BadPlaceTest : public ::testing::TestWithParam<BadPlace> {};

// A place that is not whole or does not hold the sheet leaves it a texture of its own, with its
// frames as before.
TEST_P(BadPlaceTest, LeavesTheSheetATextureOfItsOwn) {
    std::string error;
    const auto description = AtlasDescription::parse(described(GetParam().root), &error);
    ASSERT_TRUE(description.has_value()) << error;
    EXPECT_EQ(description->page.has_value(), GetParam().parsed);
    const TextureAtlas atlas(sheet(64, 32), *description);
    const auto frame = atlas.getTexture("a");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->source()->page.page.empty());
    EXPECT_FLOAT_EQ(frame->uv(0).x, 16 / 64.0f);
    EXPECT_FLOAT_EQ(frame->uv(0).y, 8 / 32.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Places, BadPlaceTest,
    ::testing::Values(
        BadPlace{"noPageX", R"(page="p" pageY="0" pageSize="256")", false},
        BadPlace{"negative", R"(page="p" pageX="-1" pageY="0" pageSize="256")", false},
        BadPlace{"notANumber", R"(page="p" pageX="a" pageY="0" pageSize="256")", false},
        BadPlace{"pastTheEdge", R"(page="p" pageX="224" pageY="0" pageSize="256")", true},
        BadPlace{"notAPowerOfTwo", R"(page="p" pageX="0" pageY="0" pageSize="200")", true},
        BadPlace{"glyphsOutside",
                 R"(page="p" pageX="0" pageY="0" pageSize="256" glyphX="128" )"
                 R"(glyphY="128" glyphSize="256")",
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
