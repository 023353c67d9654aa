/*
 * Builds a mipmap chain by repeated halving. mipLevels checks the base image, then half makes each
 * level from the one just above it, not from the base, until both sides are 1. A 4 x 1 image gives
 * 2 x 1, then 1 x 1; a 1 x 1 image gives an empty chain.
 */
#include "engine/assets/MipLevels.h"

#include <cstddef>

namespace engine {
namespace {

bool isPowerOfTwo(int n) {
    // n & (n - 1) clears the lowest set bit: 8 & 7 is 0, 6 & 5 is 4. Zero would pass that test, so
    // n > 0 rules it out.
    return n > 0 && (n & (n - 1)) == 0;
}

PixelData half(const PixelData& above) {
    PixelData level;
    level.width = above.width > 1 ? above.width / 2 : 1;
    level.height = above.height > 1 ? above.height / 2 : 1;
    level.rgba.resize(static_cast<std::size_t>(level.width) * level.height * 4);
    // A side already at 1 pixel is not halved: its two samples are the same pixel.
    const int dx = above.width > 1 ? 1 : 0;
    const int dy = above.height > 1 ? 1 : 0;
    const auto at = [&above](int x, int y, int c) {
        return static_cast<unsigned>(
            above.rgba[(static_cast<std::size_t>(y) * above.width + x) * 4 + c]);
    };
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            const int x0 = x * (dx + 1), y0 = y * (dy + 1);
            for (int c = 0; c < 4; ++c) {
                // Adding 2 before dividing by 4 rounds to nearest: a sum of 10 gives 3. The
                // largest sum, 1020, gives 255, so the cast never wraps.
                const unsigned sum = at(x0, y0, c) + at(x0 + dx, y0, c) + at(x0, y0 + dy, c) +
                                     at(x0 + dx, y0 + dy, c);
                level.rgba[(static_cast<std::size_t>(y) * level.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return level;
}

}  // namespace

std::vector<PixelData> mipLevels(const PixelData& base) {
    std::vector<PixelData> levels;
    if (!isPowerOfTwo(base.width) || !isPowerOfTwo(base.height)) return levels;
    if (base.rgba.size() != static_cast<std::size_t>(base.width) * base.height * 4) return levels;
    const PixelData* above = &base;
    while (above->width > 1 || above->height > 1) {
        levels.push_back(half(*above));
        // push_back may move the levels, so the pointer is taken anew each round. half has
        // returned its finished level before push_back runs, so reading through the old pointer is
        // fine.
        above = &levels.back();
    }
    return levels;
}

}  // namespace engine
