#include "engine/assets/ImageDecoder.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/platform/FileBytes.h"

// Our images are PNG and JPEG only; leaving the other decoders out keeps the wasm small.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// No texture of the game comes near these; a file that claims more is refused before its
// pixels are allocated.
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>

namespace engine {
namespace {

void fail(std::string* error, const std::string& label, const std::string& reason) {
    if (error != nullptr) *error = label + ": " + reason;
}

// Why a JPEG would lead the decoder past its tables; empty when it would not, or when the data
// is no JPEG. The decoder trusts the counts of a Huffman table and writes past its tables when
// they add up to more than the 256 codes a table can have; and it decodes a scan with a table
// no DHT segment defined, whose memory it never cleared, reading wherever that points. Walks
// the markers as the decoder does, skipping the coded data between them.
std::string jpegProblem(const std::uint8_t* data, std::size_t size) {
    auto byte = [&](std::size_t at) -> unsigned { return at < size ? data[at] : 0; };
    // The decoder takes fill bytes before the start marker too.
    std::size_t i = 0;
    while (i < size && data[i] == 0xFF) ++i;
    if (i == 0 || i >= size || data[i] != 0xD8) return {};
    ++i;
    bool progressive = false;
    bool defined[2][4] = {};  // [DC, AC][table]
    while (i + 1 < size) {
        if (data[i] != 0xFF) {
            ++i;  // coded data
            continue;
        }
        const std::uint8_t marker = data[i + 1];
        i += 2;
        // Fill bytes, stuffed zeros, restarts and the markers that carry no length.
        if (marker == 0xFF) {
            --i;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 ||
            (marker >= 0xD0 && marker <= 0xD7)) {
            continue;
        }
        if (marker == 0xD9 || i + 1 >= size) return {};
        const std::size_t length = (std::size_t{data[i]} << 8) | data[i + 1];
        if (length < 2) return {};  // the decoder refuses it itself
        if (marker == 0xC2) progressive = true;
        if (marker == 0xC4) {
            // As the decoder does: tables until the declared length is used up, bytes past the
            // end of the file read as zero.
            for (std::size_t t = i + 2; t < i + length;) {
                std::size_t codes = 0;
                for (std::size_t k = 1; k <= 16; ++k) codes += byte(t + k);
                if (codes > 256) return "a JPEG Huffman table has more than 256 codes";
                const unsigned kind = byte(t) >> 4, table = byte(t) & 15;
                if (kind <= 1 && table <= 3) defined[kind][table] = true;
                t += 17 + codes;
            }
        }
        if (marker == 0xDA) {
            const std::size_t components = byte(i + 2);
            const std::size_t after = i + 3 + 2 * components;  // spectral start, end, approximation
            const bool dcScan = byte(after) == 0, dcRefinement = (byte(after + 2) >> 4) != 0;
            for (std::size_t c = 0; c < components; ++c) {
                const unsigned dc = byte(i + 4 + 2 * c) >> 4, ac = byte(i + 4 + 2 * c) & 15;
                if (dc > 3 || ac > 3) return {};  // the decoder refuses it itself
                const bool needsDc = progressive ? dcScan && !dcRefinement : true;
                const bool needsAc = progressive ? !dcScan : true;
                if ((needsDc && !defined[0][dc]) || (needsAc && !defined[1][ac])) {
                    return "a JPEG scan uses a Huffman table no segment defines";
                }
            }
        }
        i = std::min(size, i + length);
    }
    return {};
}

// Why a PNG would lead the decoder astray before it finds the file broken; empty when it would
// not, or when the data is no PNG. The decoder allocates for an IDAT chunk's declared length
// before it reads the chunk (gigabytes, for a length past the end of the file), and it copies
// an empty first IDAT chunk into a buffer it has not made yet (a copy of nothing to nowhere,
// undefined all the same; no image of ours starts its data with an empty chunk).
std::string pngProblem(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 || !std::equal(kSignature, kSignature + 8, data)) return {};
    bool dataSeen = false;
    for (std::size_t i = 8; i + 8 <= size;) {
        const std::size_t length = (std::size_t{data[i]} << 24) | (std::size_t{data[i + 1]} << 16) |
                                   (std::size_t{data[i + 2]} << 8) | data[i + 3];
        if (length > size - i - 8) return "a PNG chunk runs past the end of the file";
        const std::uint8_t* type = data + i + 4;
        if (std::equal(type, type + 4, "IDAT")) {
            if (!dataSeen && length == 0) return "the PNG's first IDAT chunk is empty";
            dataSeen = true;
        }
        if (std::equal(type, type + 4, "IEND")) break;
        i += 12 + length;
    }
    return {};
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
    if (const std::string problem = jpegProblem(data, size); !problem.empty()) {
        fail(error, label, problem);
        return std::nullopt;
    }
    if (const std::string problem = pngProblem(data, size); !problem.empty()) {
        fail(error, label, problem);
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    constexpr long long kMaxPixels = 4096LL * 4096;
    if (stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) != 0 &&
        static_cast<long long>(w) * h > kMaxPixels) {
        fail(error, label,
             "is " + std::to_string(w) + " x " + std::to_string(h) +
                 " pixels, more than an image may have (" + std::to_string(kMaxPixels) + ")");
        return std::nullopt;
    }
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
