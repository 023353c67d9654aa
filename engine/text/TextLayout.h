#pragma once

#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

// One glyph quad in whole pixels: x from its line's start, y from the top of the text block.
struct LaidOutGlyph {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct TextLine {
    float width = 0;  // pen advance of the whole line, pixels
    int firstGlyph = 0;
    int glyphCount = 0;
};

// Text set in one font at one pixel size, lines broken at "\n", glyphs baked into an atlas.
// Alignment is left to the drawer: a line is placed by its width, the block by its height,
// so one layout serves every box size and alignment.
class TextLayout {
  public:
    // False when the atlas filled up before every glyph was baked (the layout is then partial).
    bool build(const Font& font, int pixelSize, std::string_view utf8, GlyphAtlas& atlas);

    const std::vector<LaidOutGlyph>& glyphs() const { return glyphs_; }
    const std::vector<TextLine>& lines() const { return lines_; }
    float blockHeight() const { return blockHeight_; }
    unsigned atlasGeneration() const { return atlasGeneration_; }

  private:
    std::vector<LaidOutGlyph> glyphs_;
    std::vector<TextLine> lines_;
    float blockHeight_ = 0;
    unsigned atlasGeneration_ = 0;
};

}  // namespace engine
