/*
 * Draws pictures with cairo, writes them with writePng and compares the file, decoded again by the
 * engine, with the surface it came from. Both sides are read as premultiplied RGBA, so their
 * pixels can be compared number by number. The colour type in the file's header tells whether a
 * palette was chosen. The pictures range from a few flat colours, through smooth shading, to
 * noise, and the demand on each fits what a palette can do for it. The last test covers a surface
 * and a path that must be refused.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/PngWriter.h"
#include "engine/assets/ImageDecoder.h"
#include "tests/engine/store/TempFolder.h"

namespace assets::test {
namespace {

using engine::test::readFile;
using engine::test::TempFolder;
using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A new image surface starts fully transparent, so what draw leaves untouched has alpha 0. The
// context is lent to draw and destroyed here; the surface belongs to the caller.
SurfacePtr drawn(int w, int h, const std::function<void(cairo_t*)>& draw) {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy);
    cairo_t* cr = cairo_create(s.get());
    draw(cr);
    cairo_destroy(cr);
    // Cairo may hold drawing back, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(s.get());
    return s;
}

// Premultiplied RGBA of one pixel, as the engine's decoder gives it.
std::array<int, 4> drawnPixel(cairo_surface_t* s, int x, int y) {
    // The stride counts bytes and may exceed four times the width, so the row is found on the byte
    // pointer before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                             y * cairo_image_surface_get_stride(s));
    // ARGB32 is one 32-bit word in the machine's own byte order with alpha on top, so shifts work
    // on any machine: 0x80402010 gives 64, 32, 16, 128.
    const std::uint32_t p = row[x];
    return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF), int(p >> 24)};
}

std::array<int, 4> decodedPixel(const engine::PixelData& d, int x, int y) {
    // Rows are packed without padding, four bytes a pixel: x 3, y 2 in a picture 64 wide starts at
    // (128 + 3) * 4 = 524.
    const std::size_t at = (static_cast<std::size_t>(y) * d.width + x) * 4;
    return {d.rgba[at], d.rgba[at + 1], d.rgba[at + 2], d.rgba[at + 3]};
}

// PNG colour type from IHDR: 3 a palette, 2 and 6 full colour.
int colourType(const std::string& file) {
    // The signature takes 8 bytes, the chunk's length and type 8, width and height 8 and the bit
    // depth 1, which puts the colour type at offset 25. A shorter file gives -1, which matches no
    // type.
    return file.size() > 25 ? static_cast<unsigned char>(file[25]) : -1;
}

struct Written {
    std::string file;
    engine::PixelData decoded;
};

// A file that cannot be decoded comes back as an empty picture, so callers assert the size before
// they index pixels.
Written writeAndRead(cairo_surface_t* s, const TempFolder& dir) {
    const auto path = dir / "picture.png";
    writePng(s, path);
    std::string error;
    auto decoded = engine::ImageDecoder::decodeFile(path.string(), &error);
    EXPECT_TRUE(decoded) << error;
    return {readFile(path), decoded ? std::move(*decoded) : engine::PixelData{}};
}

// Flat art of a few colours over a transparent ground: a palette holds it exactly.
TEST(PngWriter, FewColoursComeBackExactlyFromAPalette) {
    const TempFolder dir;
    const auto s = drawn(64, 48, [](cairo_t* cr) {
        // Without antialiasing no blended edge colours arise. The picture holds four: the clear
        // ground, the green, the half-clear yellow and the yellow over green where the rectangles
        // overlap.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgb(cr, 0.1, 0.5, 0.2);
        cairo_rectangle(cr, 4, 4, 30, 20);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 0.8, 0, 0.5);
        cairo_rectangle(cr, 20, 16, 40, 28);
        cairo_fill(cr);
    });
    const Written w = writeAndRead(s.get(), dir);
    EXPECT_EQ(colourType(w.file), 3);
    ASSERT_EQ(w.decoded.width, 64);
    ASSERT_EQ(w.decoded.height, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(decodedPixel(w.decoded, x, y), drawnPixel(s.get(), x, y))
                << "at " << x << ", " << y;
}

// A smooth shaded shape with a soft edge: more colours than a palette has, so it is dithered.
// Seen from a little way off (4 x 4 pixel averages) it is the drawing, without bands; what is
// transparent or opaque stays so; no single pixel is far off.
TEST(PngWriter, ASmoothDrawingStaysCloseAndKeepsItsTransparency) {
    const TempFolder dir;
    const auto s = drawn(256, 256, [](cairo_t* cr) {
        // The last stop has alpha 0 at radius 110, the radius of the arc, so the disc fades out
        // with no step at its rim. The arc's 6.3 is a little over a full turn and closes the
        // circle.
        cairo_pattern_t* fill = cairo_pattern_create_radial(128, 128, 0, 128, 128, 110);
        cairo_pattern_add_color_stop_rgba(fill, 0, 0.3, 0.7, 0.2, 1);
        cairo_pattern_add_color_stop_rgba(fill, 0.8, 0.9, 0.95, 1, 0.6);
        cairo_pattern_add_color_stop_rgba(fill, 1, 0.9, 0.95, 1, 0);
        cairo_set_source(cr, fill);
        cairo_arc(cr, 128, 128, 110, 0, 6.3);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, 256);
        cairo_pattern_add_color_stop_rgb(shade, 0, 0.95, 0.95, 0.9);
        cairo_pattern_add_color_stop_rgb(shade, 1, 0.2, 0.4, 0.1);
        cairo_set_source(cr, shade);
        // This bar is opaque and the corners stay empty, so the alpha check below meets both 255
        // and 0.
        cairo_rectangle(cr, 96, 16, 64, 224);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
    });
    const Written w = writeAndRead(s.get(), dir);
    EXPECT_EQ(colourType(w.file), 3);
    ASSERT_EQ(w.decoded.width, 256);
    ASSERT_EQ(w.decoded.height, 256);
    int worstPixel = 0;
    double worstBlock = 0;
    for (int by = 0; by < 256; by += 4)
        for (int bx = 0; bx < 256; bx += 4) {
            std::array<double, 4> drawnSum{}, decodedSum{};
            for (int y = by; y < by + 4; ++y)
                for (int x = bx; x < bx + 4; ++x) {
                    const auto a = drawnPixel(s.get(), x, y), b = decodedPixel(w.decoded, x, y);
                    // Only the two ends of the alpha range must match exactly; values between them
                    // may move within the limits below.
                    if (a[3] == 0 || a[3] == 255) {
                        ASSERT_EQ(b[3], a[3]) << "alpha at " << x << ", " << y;
                    }
                    for (int c = 0; c < 4; ++c) {
                        worstPixel = std::max(worstPixel, std::abs(a[c] - b[c]));
                        // The sums keep their signs, so errors in opposite directions cancel:
                        // eight pixels 8 too high and eight 8 too low give a block error of 0 but
                        // a worst pixel of 8.
                        drawnSum[c] += a[c];
                        decodedSum[c] += b[c];
                    }
                }
            for (int c = 0; c < 4; ++c)
                worstBlock = std::max(worstBlock, std::abs(drawnSum[c] - decodedSum[c]) / 16);
        }
    // Undithered, the same palette is off by 2.75 levels in some block: the bands.
    EXPECT_LE(worstBlock, 2.0);
    EXPECT_LE(worstPixel, 12);
}

// Noise in every colour: no palette comes near it, so the file keeps all its colours.
TEST(PngWriter, APictureNoPaletteHoldsKeepsAllItsColours) {
    const TempFolder dir;
    const auto s = drawn(64, 64, [](cairo_t*) {});
    // A fixed start and unsigned arithmetic, which wraps at 2^32, give the same noise on every
    // run.
    std::uint32_t state = 12345;
    auto* data = cairo_image_surface_get_data(s.get());
    for (int y = 0; y < 64; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + y * cairo_image_surface_get_stride(s.get()));
        for (int x = 0; x < 64; ++x) {
            state = state * 1664525u + 1013904223u;
            // The top 24 bits of the state become the colour. Alpha is full, so premultiplying
            // changes nothing and any colour is a valid pixel.
            row[x] = 0xFF000000u | (state >> 8);
        }
    }
    // The pixels were written behind cairo's back, and it has to be told before the surface is
    // used again.
    cairo_surface_mark_dirty(s.get());
    const Written w = writeAndRead(s.get(), dir);
    EXPECT_NE(colourType(w.file), 3);
    ASSERT_EQ(w.decoded.width, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(decodedPixel(w.decoded, x, y), drawnPixel(s.get(), x, y));
}

TEST(PngWriter, SaysWhatIsWrongWithABadSurfaceOrPath) {
    const TempFolder dir;
    // RGB24 has no alpha channel, and this format must be refused with invalid_argument.
    const SurfacePtr opaque(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8),
                            cairo_surface_destroy);
    EXPECT_THROW(writePng(opaque.get(), dir / "opaque.png"), std::invalid_argument);
    // A valid picture, so that the path is the only thing wrong in the next call.
    const auto picture = drawn(8, 8, [](cairo_t* cr) { cairo_paint(cr); });
    try {
        writePng(picture.get(), dir / "no-such-folder" / "picture.png");
        FAIL() << "wrote into a folder that does not exist";
    } catch (const std::runtime_error& e) {
        // The message must name the path, so that whoever runs the tool can see which file failed.
        // An exception of another type is not caught here and fails the test.
        EXPECT_NE(std::string(e.what()).find("no-such-folder"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace assets::test
