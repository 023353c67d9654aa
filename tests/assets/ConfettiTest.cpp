#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "EmbeddedAtlases.h"
#include "engine/assets/TextureAtlas.h"
#include "tests/assets/DeliveredAssets.h"

namespace assets::test {
namespace {

// The confetti sheet is delivered as the texture "papers" and cut by the compiled-in
// description "papersXML", as the catalogue does once the menu batch has loaded.
std::shared_ptr<engine::TextureAtlas> confettiAtlas() {
    const auto papers = loadedSheets().getTexture("papers");
    if (!papers) return nullptr;
    std::string error;
    return engine::TextureAtlas::parse(papers, embeddedAtlas("papersXML"), &error);
}

TEST(Confetti, DescriptionIsCompiledIn) {
    EXPECT_FALSE(embeddedAtlas("papersXML").empty());
    EXPECT_TRUE(embeddedAtlas("noSuchDescription").empty());
}

// A paper starts at a frame drawn from 0 to 17 and plays on from there, in name order.
TEST(Confetti, NineStylesOfAtLeastEighteenFramesInSequence) {
    const auto atlas = confettiAtlas();
    ASSERT_NE(atlas, nullptr);
    for (int style = 0; style <= 8; ++style) {
        const std::string prefix = "paper" + std::to_string(style);
        const auto names = atlas->getNames(prefix);
        ASSERT_GE(names.size(), 18u) << prefix;
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << prefix;
        for (std::size_t i = 0; i < names.size(); ++i) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "%s_%02zu", prefix.c_str(), i);
            EXPECT_EQ(names[i], expected);
        }
        // Each paper turns about its frame's point (10, 10): the frames centre on it.
        for (const auto& frame : atlas->getTextures(prefix)) {
            EXPECT_FLOAT_EQ(frame->width(), 20) << prefix;
            EXPECT_FLOAT_EQ(frame->height(), 20) << prefix;
        }
    }
    EXPECT_TRUE(atlas->getNames("paper9").empty());
}

}  // namespace
}  // namespace assets::test
