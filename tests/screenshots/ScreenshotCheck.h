#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/assets/ImageDecoder.h"
#include "engine/assets/Texture.h"

namespace training::testing {

// A screenshot read back, with the few questions the checks ask of it.
struct Shot {
    engine::PixelData pixels;

    struct Rgb {
        int r, g, b;
    };
    Rgb at(int x, int y) const {
        const auto* p = &pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // How many distinct colours a coarse grid of samples finds: a blank frame has one or two.
    std::size_t distinctColours() const {
        std::set<std::uint32_t> seen;
        for (int y = 0; y < pixels.height; y += 8) {
            for (int x = 0; x < pixels.width; x += 8) {
                const auto c = at(x, y);
                seen.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
            }
        }
        return seen.size();
    }
    static bool pitchGreen(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 30; }
    static int difference(Rgb a, Rgb b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

inline Shot readShot(const std::string& path) {
    std::string error;
    auto pixels = engine::ImageDecoder::decodeFile(path, &error);
    EXPECT_TRUE(pixels.has_value()) << error;
    return Shot{pixels ? std::move(*pixels) : engine::PixelData{}};
}

}  // namespace training::testing
