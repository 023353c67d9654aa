#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Vertical metrics in pixels at one size; descent is negative (below the baseline).
struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float lineGap = 0;
    float lineHeight() const { return ascent - descent + lineGap; }
};

// A rasterised glyph: coverage bytes, and where its top-left sits from the pen position on
// the baseline (y down).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    std::vector<std::uint8_t> coverage;
};

// A TrueType or OpenType (CFF) font read with stb_truetype. Sizes are em sizes in pixels,
// as a text field's font size is. Fonts are trusted assets shipped with the game.
class Font {
    struct Key {
        explicit Key() = default;
    };

  public:
    // Use load or fromData; the key keeps construction to them.
    Font(Key, std::vector<unsigned char> data);

    // Null, with the reason in error, when the file is missing or is not a font.
    static std::shared_ptr<const Font> load(const std::string& path, std::string* error);
    static std::shared_ptr<const Font> fromData(std::vector<unsigned char> data,
                                                std::string* error);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    std::uint64_t id() const { return id_; }  // unique per loaded font, for glyph caches
    FontMetrics metrics(float pixelSize) const;
    int glyphIndex(char32_t codepoint) const;  // 0 (the font's "missing" glyph) when absent
    float advance(int glyph, float pixelSize) const;
    float kerning(int leftGlyph, int rightGlyph, float pixelSize) const;
    GlyphBitmap rasterize(int glyph, float pixelSize) const;

  private:
    struct Info;
    float scale(float pixelSize) const;

    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
    std::uint64_t id_;
};

}  // namespace engine
