// Image files that the fuzzer found to break the decoder or make it allocate gigabytes, and
// images too large to allocate: each is refused with a reason naming the file, before the
// decoder overruns or allocates.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/ImageDecoder.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

// The reason starts with the path as it was passed in, so the test uses this for both the call and
// the expected text.
std::string imageFile(const std::string& name) {
    return std::string(TAMSINOR_ROBUSTNESS_IMAGES) + "/" + name;
}

// A PNG header that claims a size, with no pixel data behind it.
std::vector<std::uint8_t> claimedPng(std::uint32_t w, std::uint32_t h) {
    // The signature is followed by the chunk's length, 13: four bytes each for width and height
    // and five for the image format.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t v : {w, h}) {
        // PNG numbers start with the highest byte: 4097 becomes 0, 0, 16, 1.
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back((v >> shift) & 0xFF);
    }
    for (std::uint8_t b : {8, 6, 0, 0, 0}) png.push_back(b);
    // The checksum covers the chunk's type and data but not its length: 4 + 13 = 17 bytes,
    // starting after 8 bytes of signature and 4 of length.
    const auto crc = crc32(0, png.data() + 12, 17);
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back((crc >> shift) & 0xFF);
    return png;
}

TEST(ImageFiles, BreakingFilesAreRefusedWithAReason) {
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"jpeg-huffman-overflow.jpg", "a JPEG Huffman table has more than 256 codes"},
        {"jpeg-huffman-overflow-2.jpg", "a JPEG Huffman table has more than 256 codes"},
        {"jpeg-huffman-overflow-past-the-end.jpg", "a JPEG Huffman table has more than 256 codes"},
        {"jpeg-huffman-overflow-after-fill-bytes.jpg",
         "a JPEG Huffman table has more than 256 codes"},
        {"jpeg-undefined-huffman-table.jpg", "a JPEG scan uses a Huffman table no segment defines"},
        {"png-empty-first-idat.png", "the PNG's first IDAT chunk is empty"},
        {"png-chunk-past-the-end.png", "a PNG chunk runs past the end of the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_FALSE(ImageDecoder::decodeFile(imageFile(c.file), &error).has_value());
        // Compared in full, so each file must be refused for its own defect and not by a general
        // decoding error.
        EXPECT_EQ(error, imageFile(c.file) + ": " + c.reason);
    }
}

// Two limits are at work. 8192 x 8192 and 4097 x 4096 are refused for their number of pixels,
// while 8193 x 1 has few pixels but too long a side and gets the general reason.
TEST(ImageFiles, ClaimedSizesBeyondAnyTextureAreRefusedBeforeDecoding) {
    const struct {
        std::uint32_t w, h;
        const char* reason;
    } cases[] = {
        {8192, 8192, "is 8192 x 8192 pixels, more than an image may have"},
        {4097, 4096, "is 4097 x 4096 pixels"},
        {8193, 1, "not a readable PNG or JPEG image"},
        {0x7fffffff, 0x7fffffff, "not a readable PNG or JPEG image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const auto png = claimedPng(c.w, c.h);
        std::string error;
        EXPECT_FALSE(ImageDecoder::decodeMemory(png.data(), png.size(), &error, "big.png"));
        // With no pixel data these files could not be decoded anyway, so only the reason tells
        // that the size was refused.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
