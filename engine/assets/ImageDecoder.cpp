#include "engine/assets/ImageDecoder.h"

#include <limits>

#include "engine/platform/FileBytes.h"

// Our images are PNG and JPEG only; leaving the other decoders out keeps the wasm small.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace engine {
namespace {

void fail(std::string* error, const std::string& label, const std::string& reason) {
    if (error != nullptr) *error = label + ": " + reason;
}

}  // namespace

std::optional<PixelData> ImageDecoder::decodeFile(const std::string& path, std::string* error) {
    const auto bytes = readFileBytes(path, error);
    if (!bytes) return std::nullopt;
    return decodeMemory(bytes->data(), bytes->size(), error, path);
}

std::optional<PixelData> ImageDecoder::decodeMemory(const std::uint8_t* data, std::size_t size,
                                                    std::string* error, const std::string& label) {
    if (size == 0) {
        fail(error, label, "empty file");
        return std::nullopt;
    }
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        fail(error, label, "file too large");
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded =
        stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, STBI_rgb_alpha);
    if (decoded == nullptr) {
        fail(error, label,
             std::string("not a readable PNG or JPEG image (") + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    PixelData pixels;
    pixels.width = w;
    pixels.height = h;
    pixels.rgba.assign(decoded, decoded + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(decoded);
    premultiplyAlpha(pixels);
    return pixels;
}

void ImageDecoder::premultiplyAlpha(PixelData& pixels) {
    auto& p = pixels.rgba;
    for (std::size_t i = 0; i + 3 < p.size(); i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255) continue;
        for (std::size_t c = 0; c < 3; ++c) {
            p[i + c] = static_cast<std::uint8_t>((p[i + c] * a + 127) / 255);
        }
    }
}

}  // namespace engine
