/*
 * Converts premultiplied RGBA to straight alpha in a copy and hands it to stb_image_write. The
 * library's implementation is compiled here, so no other source file of the program may define its
 * implementation macro.
 */
#include "engine/render/PngWriter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

bool writePng(const PixelData& pixels, const std::string& path, std::string* error) {
    const size_t expected = static_cast<size_t>(pixels.width) * pixels.height * 4;
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.rgba.size() != expected) {
        if (error) *error = "no image to write to " + path;
        return false;
    }
    // PNG stores straight alpha: undo the premultiplication.
    std::vector<std::uint8_t> straight(pixels.rgba);
    // Dividing by alpha with a / 2 added rounds to nearest: 64 at alpha 128 gives (16320 + 64) /
    // 128 = 128. A colour above its alpha would pass 255, hence the min. Alpha 255 needs no
    // change, and 0 cannot be divided by.
    for (size_t i = 0; i < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        if (a == 255 || a == 0) continue;
        for (size_t c = 0; c < 3; ++c)
            straight[i + c] =
                static_cast<std::uint8_t>(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
    }
    if (stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, straight.data(),
                       pixels.width * 4) == 0) {
        if (error) *error = "cannot write PNG file " + path;
        return false;
    }
    return true;
}

}  // namespace engine
