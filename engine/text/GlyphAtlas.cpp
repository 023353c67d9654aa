/*
 * Packs rasterised glyphs into a square RGBA image, left to right on shelves stacked downwards,
 * and remembers where each one went. A lookup that misses bakes the glyph, widens the range of
 * rows awaiting upload and stores texture coordinates. When space runs out the caller has to clear
 * and lay out again; the raised generation marks earlier layouts as stale.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

GlyphAtlas::GlyphAtlas(int size) : size_(size), textureSize_(size) {
    pixels_.width = size;
    pixels_.height = size;
    pixels_.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    dirtyEnd_ = size;  // the first upload sends everything
}

void GlyphAtlas::clear() {
    glyphs_.clear();
    std::fill(pixels_.rgba.begin(), pixels_.rgba.end(), 0);
    shelfX_ = shelfY_ = kPadding;
    shelfHeight_ = 0;
    dirtyBegin_ = 0;
    dirtyEnd_ = size_;
    ++generation_;
}

// Stored texture coordinates include the offset and texture size, so a move has to drop every
// glyph baked so far.
void GlyphAtlas::place(int x, int y, int textureSize) {
    offsetX_ = x;
    offsetY_ = y;
    textureSize_ = textureSize;
    clear();
}

void GlyphAtlas::markUploaded() {
    // Equal bounds mean nothing is waiting, whatever their value.
    dirtyBegin_ = dirtyEnd_ = 0;
}

const AtlasGlyph* GlyphAtlas::glyph(const Font& font, int glyphIndex, int pixelSize) {
    const Key key{font.id(), pixelSize, glyphIndex};
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;

    GlyphBitmap bitmap = font.rasterize(glyphIndex, static_cast<float>(pixelSize));
    AtlasGlyph placed;
    placed.width = bitmap.width;
    placed.height = bitmap.height;
    placed.xOffset = bitmap.xOffset;
    placed.yOffset = bitmap.yOffset;
    if (bitmap.width == 0) return &glyphs_.emplace(key, placed).first->second;  // blank

    if (bitmap.width + 2 * kPadding > size_ || bitmap.height + 2 * kPadding > size_) {
        Log::warning("Text: glyph " + std::to_string(glyphIndex) + " at " +
                     std::to_string(pixelSize) + " px does not fit a glyph atlas of " +
                     std::to_string(size_) + " px; not drawn");
        // Cached as a blank, so the warning is not repeated until a clear, and null keeps meaning
        // that clearing may help.
        return &glyphs_.emplace(key, AtlasGlyph{}).first->second;
    }
    if (shelfX_ + bitmap.width + kPadding > size_) {  // next shelf
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = kPadding;
        shelfHeight_ = 0;
    }
    if (shelfY_ + bitmap.height + kPadding > size_) return nullptr;  // full

    const int x = shelfX_, y = shelfY_;
    for (int row = 0; row < bitmap.height; ++row) {
        // Rows are size_ pixels apart here but bitmap.width apart in the coverage.
        std::uint8_t* out = &pixels_.rgba[(static_cast<size_t>(y + row) * size_ + x) * 4];
        const std::uint8_t* in = &bitmap.coverage[static_cast<size_t>(row) * bitmap.width];
        for (int col = 0; col < bitmap.width; ++col, out += 4)
            std::memset(out, in[col], 4);  // white, premultiplied by its coverage
    }
    shelfX_ += bitmap.width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, bitmap.height);
    if (dirtyBegin_ == dirtyEnd_) {
        dirtyBegin_ = y;
        dirtyEnd_ = y + bitmap.height;
    } else {
        // One range covers all changes: rows 10 to 30 and then 50 to 60 give 10 to 60.
        dirtyBegin_ = std::min(dirtyBegin_, y);
        dirtyEnd_ = std::max(dirtyEnd_, y + bitmap.height);
    }
    // Coordinates are fractions of the whole texture, not of this square: x 2 at offset 512 in a
    // 2048 texture gives 514 / 2048, about 0.251.
    const float inv = 1.0f / static_cast<float>(textureSize_);
    placed.u0 = static_cast<float>(offsetX_ + x) * inv;
    placed.v0 = static_cast<float>(offsetY_ + y) * inv;
    placed.u1 = static_cast<float>(offsetX_ + x + bitmap.width) * inv;
    placed.v1 = static_cast<float>(offsetY_ + y + bitmap.height) * inv;
    return &glyphs_.emplace(key, placed).first->second;
}

}  // namespace engine
