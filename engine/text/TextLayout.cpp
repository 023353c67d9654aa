/*
 * Walks the decoded text once with a fractional pen, adding a quad for each visible glyph and a
 * record for each line. Texture coordinates are copied from the atlas, so the result holds only
 * while the atlas keeps the generation stored at the start.
 */
#include "engine/text/TextLayout.h"

#include <cmath>

#include "engine/text/Utf8.h"

namespace engine {

bool TextLayout::build(const Font& font, int pixelSize, std::string_view utf8, GlyphAtlas& atlas) {
    glyphs_.clear();
    lines_.clear();
    atlasGeneration_ = atlas.generation();
    const float size = static_cast<float>(pixelSize);
    const FontMetrics metrics = font.metrics(size);
    const float lineHeight = std::round(metrics.lineHeight());
    const int ascent = static_cast<int>(std::lround(metrics.ascent));

    bool complete = true;
    TextLine line;
    float pen = 0;
    int previousGlyph = -1;
    // Each line owns a contiguous run of glyphs_, starting at the count reached so far. Resetting
    // previousGlyph stops kerning from reaching across the break.
    auto endLine = [&] {
        line.width = pen;
        line.glyphCount = static_cast<int>(glyphs_.size()) - line.firstGlyph;
        lines_.push_back(line);
        line = TextLine{};
        line.firstGlyph = static_cast<int>(glyphs_.size());
        pen = 0;
        previousGlyph = -1;
    };

    for (const char32_t cp : decodeUtf8(utf8)) {
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            endLine();
            continue;
        }
        const int glyph = font.glyphIndex(cp);
        if (previousGlyph >= 0) pen += font.kerning(previousGlyph, glyph, size);
        previousGlyph = glyph;
        const AtlasGlyph* baked = atlas.glyph(font, glyph, pixelSize);
        if (baked == nullptr) {
            // The pen still advances below, so later glyphs keep their places around the gap.
            complete = false;
        } else if (baked->width > 0) {
            // Whole pixels: stb_truetype has no hinting, so snapping keeps stems sharp.
            const int baseline = ascent + static_cast<int>(lines_.size() * lineHeight);
            LaidOutGlyph g;
            // Only the drawn position is rounded, never the pen: with advances of 7.4 the third
            // glyph starts at 14.8, drawn at 15, where rounded advances would give 14.
            g.x0 = static_cast<int>(std::lround(pen)) + baked->xOffset;
            g.y0 = baseline + baked->yOffset;
            g.x1 = g.x0 + baked->width;
            g.y1 = g.y0 + baked->height;
            g.u0 = baked->u0;
            g.v0 = baked->v0;
            g.u1 = baked->u1;
            g.v1 = baked->v1;
            glyphs_.push_back(g);
        }
        pen += font.advance(glyph, size);
    }
    // Runs for empty text too, so there is at least one line and the subtraction below cannot
    // wrap.
    endLine();
    blockHeight_ = (lines_.size() - 1) * lineHeight + (metrics.ascent - metrics.descent);
    return complete;
}

}  // namespace engine
