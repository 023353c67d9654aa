#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "EmbeddedAtlases.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/TextureAtlas.h"
#include "tests/assets/DeliveredAssets.h"

namespace assets::test {
namespace {

// The game batch, queued as the catalogue does for the first match.
std::unique_ptr<engine::AssetManager> loadGameBatch() {
    auto manager = std::make_unique<engine::AssetManager>(1.0f, true);
    for (int n = 1; n <= 5; ++n) {
        const std::string stem = sdFolder() + "/player" + std::to_string(n) + "1";
        manager->enqueue(stem + ".png");
        manager->enqueue(stem + ".xml");
    }
    bool done = false;
    manager->loadQueue([&](float ratio) { done = done || ratio >= 1; });
    for (int step = 0; step < 1000 && !done; ++step) manager->advanceTime(1.0 / 60);
    return manager;
}

const engine::AssetManager& gameBatch() {
    static const std::unique_ptr<engine::AssetManager> manager = loadGameBatch();
    return *manager;
}

std::string tag(int n) {
    return "Player_0" + std::to_string(n) + "_";
}

engine::TextureAtlasPtr teamSheet(int n) {
    return gameBatch().getTextureAtlas("player" + std::to_string(n) + "1");
}

// The defenders' sheet as the game builds it: the image In<n> of the menu batch cut by the
// compiled-in description playerXML<n>.
engine::TextureAtlasPtr defenderSheet(int n) {
    const auto image = loadedSheets().getTexture("In" + std::to_string(n));
    if (!image) return nullptr;
    std::string error;
    return engine::TextureAtlas::parse(image, embeddedAtlas("playerXML" + std::to_string(n)),
                                       &error);
}

// A clip is every frame with the prefix, in name order; the logic counts frames by index,
// so the names must number the frames 00, 01, 02... without gaps.
void expectNumberedClip(const engine::TextureAtlas& atlas, const std::string& prefix,
                        std::size_t atLeast) {
    const auto names = atlas.getNames(prefix);
    ASSERT_GE(names.size(), atLeast) << prefix;
    for (std::size_t i = 0; i < names.size(); ++i) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%s%02zu", prefix.c_str(), i);
        EXPECT_EQ(names[i], expected);
    }
}

// Mirrored directions are shifted by exactly their frame width: 260 for the side view (3),
// 270 for the diagonals (2 and 4). All frames of a sheet have one size, so a clip never
// jumps when its frames change.
float expectedWidth(int n) {
    return n == 3 ? 260 : n == 2 || n == 4 ? 270 : 0;
}

void expectOneFrameSize(const engine::TextureAtlas& atlas, int n) {
    const auto frames = atlas.getTextures();
    ASSERT_FALSE(frames.empty());
    const float w = frames.front()->width(), h = frames.front()->height();
    if (expectedWidth(n) > 0) {
        EXPECT_FLOAT_EQ(w, expectedWidth(n)) << "direction " << n;
    }
    for (const auto& f : frames) {
        EXPECT_FLOAT_EQ(f->width(), w) << "direction " << n;
        EXPECT_FLOAT_EQ(f->height(), h) << "direction " << n;
    }
}

struct Box {
    float left, top, right, bottom;
};

// Where a frame has any paint at or below the line `fromY`, in the coordinates of its
// untrimmed frame.
Box paintedBox(const engine::Texture& frame, float fromY = -1e9f) {
    const auto& pixels = *frame.source()->pixels;
    const auto& region = frame.region();
    const float dx = frame.frame() ? -frame.frame()->x : 0;
    const float dy = frame.frame() ? -frame.frame()->y : 0;
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (int y = 0; y < static_cast<int>(region.height); ++y) {
        if (y + dy < fromY) continue;
        for (int x = 0; x < static_cast<int>(region.width); ++x) {
            const std::size_t at = (static_cast<std::size_t>(region.y + y) * pixels.width +
                                    static_cast<std::size_t>(region.x + x)) *
                                   4;
            if (pixels.rgba[at + 3] == 0) continue;
            box = {std::min(box.left, x + dx), std::min(box.top, y + dy),
                   std::max(box.right, x + 1 + dx), std::max(box.bottom, y + 1 + dy)};
        }
    }
    return box;
}

// A standing figure stands on the middle of its frame: the game puts the frame's centre on
// the figure's position, mirrored or not. So the feet (with the shadow just under them) are
// there, and the body above.
void expectStandingOnTheMiddle(const engine::TexturePtr& frame, const std::string& name) {
    ASSERT_NE(frame, nullptr) << name;
    const Box all = paintedBox(*frame);
    const Box feet = paintedBox(*frame, all.bottom - 25);
    const float midX = frame->width() / 2, midY = frame->height() / 2;
    EXPECT_NEAR((feet.left + feet.right) / 2, midX, 10) << name;
    EXPECT_LT(all.top, midY - 90) << name;
    EXPECT_GT(all.bottom, midY) << name;
    EXPECT_LT(all.bottom, midY + 30) << name;
}

TEST(Figures, TeamSheetsHoldEveryClipNumberedInOrder) {
    for (int n = 1; n <= 5; ++n) {
        const auto atlas = teamSheet(n);
        ASSERT_NE(atlas, nullptr) << "player" << n << "1";
        expectNumberedClip(*atlas, "Idle" + tag(n), 2);
        // Side steps move the figure on frames 2 to 13.
        expectNumberedClip(*atlas, "Left" + tag(n), 14);
        expectNumberedClip(*atlas, "Right" + tag(n), 14);
        // The pass is released on frame 7.
        expectNumberedClip(*atlas, "LeftPass" + tag(n), 8);
        expectNumberedClip(*atlas, "RightPass" + tag(n), 8);
        // Nothing else: every frame belongs to one of the five clips.
        std::size_t inClips = 0;
        for (const char* anim : {"Idle", "Left", "Right", "LeftPass", "RightPass"})
            inClips += atlas->getNames(anim + tag(n)).size();
        EXPECT_EQ(inClips, atlas->numFrames()) << "player" << n << "1";
    }
}

TEST(Figures, DefenderSheetsLoopTheirRunOnFrames30To57) {
    for (int n = 1; n <= 5; ++n) {
        const auto atlas = defenderSheet(n);
        ASSERT_NE(atlas, nullptr) << "In" << n;
        expectNumberedClip(*atlas, tag(n), 58);
        EXPECT_EQ(atlas->getNames(tag(n)).size(), atlas->numFrames()) << "In" << n;
    }
}

TEST(Figures, CompiledInDefenderDescriptionsMatchTheDeliveredOnes) {
    for (int n = 1; n <= 5; ++n) {
        const auto compiled = defenderSheet(n);
        const auto delivered = loadedSheets().getTextureAtlas("In" + std::to_string(n));
        ASSERT_NE(compiled, nullptr);
        ASSERT_NE(delivered, nullptr);
        ASSERT_EQ(compiled->getNames(), delivered->getNames());
        const auto a = compiled->getTextures(), b = delivered->getTextures();
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i]->region().x, b[i]->region().x);
            EXPECT_EQ(a[i]->region().y, b[i]->region().y);
            EXPECT_EQ(a[i]->width(), b[i]->width());
        }
    }
}

TEST(Figures, FramesShareOneSizeAndMirroredOnesMatchTheirShift) {
    for (int n = 1; n <= 5; ++n) {
        const auto team = teamSheet(n);
        const auto defenders = defenderSheet(n);
        ASSERT_NE(team, nullptr);
        ASSERT_NE(defenders, nullptr);
        expectOneFrameSize(*team, n);
        expectOneFrameSize(*defenders, n);
    }
}

TEST(Figures, StandingFiguresStandOnTheirPosition) {
    for (int n = 1; n <= 5; ++n) {
        const auto team = teamSheet(n);
        const auto defenders = defenderSheet(n);
        ASSERT_NE(team, nullptr);
        ASSERT_NE(defenders, nullptr);
        for (const auto& name : team->getNames("Idle" + tag(n)))
            expectStandingOnTheMiddle(team->getTexture(name), name);
        // A waiting defender shows the first frame of its sheet.
        expectStandingOnTheMiddle(defenders->getTexture(tag(n) + "00"), "In" + std::to_string(n));
    }
}

}  // namespace
}  // namespace assets::test
