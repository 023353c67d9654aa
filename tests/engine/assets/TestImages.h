#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

// Straight (not premultiplied) RGBA pixels, as an image editor would save them.
struct Rgba {
    std::uint8_t r, g, b, a;
};

// Encoded image files made on the fly. channels: 1 grey, 2 grey+alpha, 3 RGB, 4 RGBA; the
// pixel data has that many bytes per pixel.
std::string encodePng(int width, int height, int channels, const std::vector<std::uint8_t>& data);
std::string encodeJpg(int width, int height, const std::vector<std::uint8_t>& rgb);
std::string solidPng(int width, int height, Rgba colour);

}  // namespace engine::test
