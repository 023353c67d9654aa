/*
 * Saves a finished drawing to disk, as PNG through the shared writer or as JPEG by repacking
 * cairo's 32-bit pixels into tight RGB bytes for stb_image_write.
 */
#include "art/ImageFiles.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FOPEN_WARNING
#include <stb_image_write.h>

#include "common/PngWriter.h"

namespace assets::art {

void writePng(const Surface& s, const std::filesystem::path& path) {
    assets::writePng(s.get(), path);
}

void writeJpeg(const Surface& s, const std::filesystem::path& path, int quality) {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(s.get());
    const int w = cairo_image_surface_get_width(s.get());
    const int h = cairo_image_surface_get_height(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may exceed w * 4, so rows are stepped on the byte pointer
        // before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            unsigned char* o = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            // Shifting the whole word works in either byte order: 0xFFFF6A13 gives 255, 106, 19.
            o[0] = (p >> 16) & 0xFF;
            o[1] = (p >> 8) & 0xFF;
            o[2] = p & 0xFF;
        }
    }
    if (stbi_write_jpg(path.c_str(), w, h, 3, rgb.data(), quality) == 0)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace assets::art
