#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "engine/anim/Juggler.h"
#include "engine/assets/TextureAtlas.h"
#include "training/effects/Confetti.h"

namespace training {
namespace {

using testing::AllocationCount;

// Nine styles of 18 frames on a blank sheet, named as the delivered atlas names them.
engine::TextureAtlasPtr paperAtlas() {
    engine::PixelData pixels{360, 180, std::vector<std::uint8_t>(360 * 180 * 4)};
    auto atlas = std::make_shared<engine::TextureAtlas>(engine::Texture::fromPixels(pixels));
    for (int style = 0; style < Confetti::NUM_STYLES; ++style) {
        for (int f = 0; f < 18; ++f) {
            atlas->addRegion(
                "paper" + std::to_string(style) + "_" + (f < 10 ? "0" : "") + std::to_string(f),
                {20.0f * f, 20.0f * style, 20, 20});
        }
    }
    return atlas;
}

// Drops, falls and landings of a full shower, and its motion on the juggler, once its pool is
// made: nothing is allocated.
TEST(ConfettiAllocationTest, AFullShowerMovesDropsAndLandsWithoutAllocating) {
    Confetti confetti(640, 1136, {0.8, 0.6, 0.4}, 2);
    confetti.setup(nullptr, paperAtlas());
    confetti.showStill(3);  // the pool full once, the update hung on the juggler once
    confetti.start();
    for (int step = 0; step < 10; ++step) confetti.juggler().advanceTime(1.0 / 60);
    std::size_t seen = 0;
    {
        AllocationCount count;
        confetti.showStill(4);  // 133 drops, the first 53 of them landed
        confetti.start();
        for (int step = 0; step < 150; ++step) confetti.juggler().advanceTime(1.0 / 60);
        seen = count.count();
    }
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(confetti.numPapers(), 0u);  // without a drop timer here, the last paper landed
}

}  // namespace
}  // namespace training
