#include "common/PngWriter.h"

#include <libimagequant.h>
#include <omp.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace assets {

namespace {

// libimagequant's 0..100 scale (pngquant's --quality): below the minimum the palette would
// show, so the picture keeps all its colours; at the maximum it stops adding colours.
constexpr int MIN_QUALITY = 70, MAX_QUALITY = 95;
constexpr int SPEED = 1;  // its slowest, finest search: a sheet still takes well under a second
// Full-strength error diffusion (libimagequant spreads it only where the palette is coarse):
// at half strength the soft radial fill of the game-over circle shows rings.
constexpr float DITHERING = 1.0f;

using Bytes = std::vector<unsigned char>;

struct Indexed {
    Bytes rgb;     // PLTE
    Bytes alpha;   // tRNS: the entries up to the last one that is not opaque
    Bytes pixels;  // one index a pixel, rows top to bottom
};

// Straight (not premultiplied) RGBA, rounded as cairo's own PNG writer does.
Bytes straightRgba(cairo_surface_t* s, int w, int h) {
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    Bytes rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned char* o = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            o[3] = static_cast<unsigned char>(a);
            for (int c = 0; c < 3; ++c) {
                const unsigned v = (p >> (16 - 8 * c)) & 0xFF;
                o[c] = a == 0 ? 0 : static_cast<unsigned char>((v * 255 + a / 2) / a);
            }
        }
    }
    return rgba;
}

struct LiqDeleter {
    void operator()(liq_attr* a) const { liq_attr_destroy(a); }
    void operator()(liq_image* i) const { liq_image_destroy(i); }
    void operator()(liq_result* r) const { liq_result_destroy(r); }
};
template <class T>
using LiqPtr = std::unique_ptr<T, LiqDeleter>;

// None when a palette would fall below MIN_QUALITY.
std::optional<Indexed> quantise(const Bytes& rgba, int w, int h, const std::string& label) {
    // libimagequant's k-means adds up colours per OpenMP thread, so another core count could
    // give another palette; one thread keeps the bytes the same on every machine.
    omp_set_num_threads(1);
    const LiqPtr<liq_attr> attr(liq_attr_create());
    if (!attr || liq_set_quality(attr.get(), MIN_QUALITY, MAX_QUALITY) != LIQ_OK ||
        liq_set_speed(attr.get(), SPEED) != LIQ_OK)
        throw std::runtime_error(label + ": cannot set up libimagequant");
    const LiqPtr<liq_image> image(liq_image_create_rgba(attr.get(), rgba.data(), w, h, 0));
    if (!image) throw std::runtime_error(label + ": libimagequant refused the image");
    liq_result* raw = nullptr;
    const liq_error status = liq_image_quantize(image.get(), attr.get(), &raw);
    const LiqPtr<liq_result> result(raw);
    if (status == LIQ_QUALITY_TOO_LOW) return std::nullopt;
    if (status != LIQ_OK || !result)
        throw std::runtime_error(label + ": quantising failed (libimagequant error " +
                                 std::to_string(status) + ")");
    Indexed out;
    out.pixels.resize(static_cast<std::size_t>(w) * h);
    if (liq_set_dithering_level(result.get(), DITHERING) != LIQ_OK ||
        liq_write_remapped_image(result.get(), image.get(), out.pixels.data(), out.pixels.size()) !=
            LIQ_OK)
        throw std::runtime_error(label + ": remapping to the palette failed");
    const liq_palette* palette = liq_get_palette(result.get());
    unsigned lastTranslucent = 0;
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color& c = palette->entries[i];
        out.rgb.insert(out.rgb.end(), {c.r, c.g, c.b});
        out.alpha.push_back(c.a);
        if (c.a != 255) lastTranslucent = i + 1;
    }
    out.alpha.resize(lastTranslucent);
    return out;
}

void putUint32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void putChunk(std::string& out, const char* type, const Bytes& data) {
    putUint32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(data.begin(), data.end());
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start);
    putUint32(out, static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(4 + data.size()))));
}

// zlib at its strongest. Every row unfiltered: differences of palette indices say nothing.
Bytes deflateRows(const Bytes& pixels, int w, int h, const std::string& label) {
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(w + 1) * h);
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter type None
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * w;
        raw.insert(raw.end(), row, row + w);
    }
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error(label + ": cannot start zlib");
    Bytes packed(deflateBound(&z, static_cast<uLong>(raw.size())));
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    const int status = deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END) throw std::runtime_error(label + ": compressing failed");
    return packed;
}

void writeIndexed(const Indexed& image, int w, int h, const std::filesystem::path& path) {
    const std::string label = path.string();
    std::string file = "\x89PNG\r\n\x1a\n";
    Bytes header;
    for (const int v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<unsigned char>((v >> shift) & 0xFF));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette, deflate, no interlace
    putChunk(file, "IHDR", header);
    putChunk(file, "PLTE", image.rgb);
    if (!image.alpha.empty()) putChunk(file, "tRNS", image.alpha);
    putChunk(file, "IDAT", deflateRows(image.pixels, w, h, label));
    putChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out << file;
    if (!out) throw std::runtime_error("cannot write " + label);
}

}  // namespace

void writePng(cairo_surface_t* surface, const std::filesystem::path& path) {
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        throw std::invalid_argument(path.string() + ": not an ARGB32 image surface");
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    if (const auto indexed = quantise(straightRgba(surface, w, h), w, h, path.string())) {
        writeIndexed(*indexed, w, h, path);
        return;
    }
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string() + ": " +
                                 cairo_status_to_string(status));
}

}  // namespace assets
