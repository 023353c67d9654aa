// The image loading path from a file's bytes to premultiplied pixels: any bytes end with an
// image of the size it claims or a reason, and colour never exceeds alpha.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto pixels = engine::ImageDecoder::decodeMemory(data, size, &error, "fuzz.png");
    if (!pixels) {
        if (error.rfind("fuzz.png: ", 0) != 0) std::abort();
        return 0;
    }
    const std::size_t expected = static_cast<std::size_t>(pixels->width) * pixels->height * 4;
    if (pixels->width <= 0 || pixels->height <= 0 || pixels->rgba.size() != expected) std::abort();
    for (std::size_t i = 0; i < expected; i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (pixels->rgba[i + c] > pixels->rgba[i + 3]) std::abort();
        }
    }
    return 0;
}
