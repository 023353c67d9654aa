#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/assets/Texture.h"

namespace engine {

// Decodes PNG and JPEG images to RGBA8 with premultiplied alpha (the renderer blends
// premultiplied everywhere, so it is done once here, at load).
class ImageDecoder {
  public:
    // On failure returns none and, when error is given, a reason naming the path.
    static std::optional<PixelData> decodeFile(const std::string& path, std::string* error);
    // label names the data in error messages (a path, or "memory").
    static std::optional<PixelData> decodeMemory(const std::uint8_t* data, std::size_t size,
                                                 std::string* error,
                                                 const std::string& label = "memory");
    // Multiplies colour by alpha, rounding to nearest.
    static void premultiplyAlpha(PixelData& pixels);
};

}  // namespace engine
