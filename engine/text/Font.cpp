/*
 * Wraps stb_truetype around font bytes held in memory. load reads a file and passes its bytes to
 * fromData, which checks and parses them; the measuring and rasterizing methods then work in
 * pixels through the common factor from scale. Failures give a null pointer and, if the caller
 * passed a string, a reason.
 */
#include "engine/text/Font.h"

#include <atomic>

#include "engine/platform/FileBytes.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

struct Font::Info {
    stbtt_fontinfo font{};
};

namespace {

// The atomic counter gives each font a distinct id, even when fonts load on several threads; the
// first is 1.
std::uint64_t nextFontId() {
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

}  // namespace

Font::Font(Key, std::vector<unsigned char> data)
    : data_(std::move(data)), info_(std::make_unique<Info>()), id_(nextFontId()) {}

// Defined where Info is complete, as deleting it requires.
Font::~Font() = default;

std::shared_ptr<const Font> Font::load(const std::string& path, std::string* error) {
    std::string reason;
    auto bytes = readFileBytes(path, &reason);
    if (!bytes) {
        if (error) *error = "cannot read font file " + reason;
        return nullptr;
    }
    auto font = fromData(std::move(*bytes), &reason);
    if (!font && error) *error = "font file " + path + ": " + reason;
    return font;
}

std::shared_ptr<const Font> Font::fromData(std::vector<unsigned char> data, std::string* error) {
    // The table directory alone is 12 bytes; anything shorter cannot be a font.
    if (data.size() < 12) {
        if (error)
            *error = "not a TrueType or OpenType font (" + std::to_string(data.size()) + " bytes)";
        return nullptr;
    }
    // The bytes move into the font before parsing, because stbtt_fontinfo keeps a pointer to them;
    // data_ must not change or be reallocated afterwards.
    auto font = std::make_shared<Font>(Key{}, std::move(data));
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0 || stbtt_InitFont(&font->info_->font, font->data_.data(), offset) == 0) {
        if (error) *error = "not a TrueType or OpenType font";
        return nullptr;
    }
    return font;
}

// Pixel size means the em square: with 1000 units per em, size 20 gives 0.02, so an advance of 500
// units is 10 pixels.
float Font::scale(float pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&info_->font, pixelSize);
}

FontMetrics Font::metrics(float pixelSize) const {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &lineGap);
    const float s = scale(pixelSize);
    return {ascent * s, descent * s, lineGap * s};
}

// A codepoint the font lacks gives 0, the missing-glyph index.
int Font::glyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
}

float Font::advance(int glyph, float pixelSize) const {
    int advanceWidth = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyph, &advanceWidth, &leftBearing);
    return advanceWidth * scale(pixelSize);
}

float Font::kerning(int leftGlyph, int rightGlyph, float pixelSize) const {
    return stbtt_GetGlyphKernAdvance(&info_->font, leftGlyph, rightGlyph) * scale(pixelSize);
}

GlyphBitmap Font::rasterize(int glyph, float pixelSize) const {
    const float s = scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen position on the baseline with y down, so yOffset is usually
    // negative.
    stbtt_GetGlyphBitmapBox(&info_->font, glyph, s, s, &x0, &y0, &x1, &y1);
    GlyphBitmap bitmap;
    bitmap.width = x1 - x0;
    bitmap.height = y1 - y0;
    bitmap.xOffset = x0;
    bitmap.yOffset = y0;
    if (bitmap.width <= 0 || bitmap.height <= 0) {
        bitmap.width = bitmap.height = 0;  // blank glyphs such as the space
        return bitmap;
    }
    bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    // The stride equals the width, so coverage rows are packed without padding, one byte per
    // pixel.
    stbtt_MakeGlyphBitmap(&info_->font, bitmap.coverage.data(), bitmap.width, bitmap.height,
                          bitmap.width, s, s, glyph);
    return bitmap;
}

}  // namespace engine
