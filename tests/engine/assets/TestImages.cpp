/*
 * Builds PNG and JPEG files in memory with stb_image_write, so tests need no image files on disk.
 * Each encoder passes its own string to the library, which fills it through append.
 */
#include "tests/engine/assets/TestImages.h"

// The writer is test-only; the engine only reads images.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::test {
namespace {

// The library may deliver a file in several pieces, so each is added at the end.
void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

std::string encodePng(int width, int height, int channels, const std::vector<std::uint8_t>& data) {
    std::string out;
    // The last argument is the row stride in bytes: rows have no padding.
    stbi_write_png_to_func(append, &out, width, height, channels, data.data(), width * channels);
    return out;
}

std::string encodeJpg(int width, int height, const std::vector<std::uint8_t>& rgb) {
    std::string out;
    stbi_write_jpg_to_func(append, &out, width, height, 3, rgb.data(), 100);
    return out;
}

std::string solidPng(int width, int height, Rgba c) {
    std::vector<std::uint8_t> data;
    for (int i = 0; i < width * height; ++i) data.insert(data.end(), {c.r, c.g, c.b, c.a});
    return encodePng(width, height, 4, data);
}

}  // namespace engine::test
