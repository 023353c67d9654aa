#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/assets/Texture.h"
#include "engine/text/Font.h"

namespace engine {

// Where a baked glyph lies in the atlas and how it sits on the pen position (pixels, y down).
struct AtlasGlyph {
    int width = 0, height = 0;
    int xOffset = 0, yOffset = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// Glyphs baked at a pixel size into one RGBA image (white, premultiplied coverage), packed in
// shelves. When it is full the owner clears it and bakes again; the generation tells layouts
// made before a clear that their coordinates are stale. Pure CPU: the renderer uploads the
// rows that changed.
class GlyphAtlas {
  public:
    explicit GlyphAtlas(int size = 1024);

    int size() const { return size_; }
    // Its pixels sampled at (x, y) of a larger texture of textureSize pixels (a page): glyph
    // coordinates count in that texture. Clears the atlas.
    void place(int x, int y, int textureSize);
    unsigned generation() const { return generation_; }

    // The glyph, baked on first use. Null when the atlas has no room left, or (logged) when
    // one glyph is larger than the whole atlas.
    const AtlasGlyph* glyph(const Font& font, int glyphIndex, int pixelSize);
    void clear();

    const PixelData& pixels() const { return pixels_; }
    // Rows changed since markUploaded, as [firstDirtyRow, endDirtyRow).
    int firstDirtyRow() const { return dirtyBegin_; }
    int endDirtyRow() const { return dirtyEnd_; }
    void markUploaded();

  private:
    struct Key {
        std::uint64_t font;
        int pixelSize;
        int glyph;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.font * 1000003u ^
                                              (static_cast<std::uint64_t>(k.pixelSize) << 32) ^
                                              static_cast<std::uint64_t>(k.glyph));
        }
    };

    static constexpr int kPadding = 1;  // empty texels between glyphs: no bleeding when filtered

    int size_;
    PixelData pixels_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    int offsetX_ = 0, offsetY_ = 0, textureSize_;
    int shelfX_ = kPadding, shelfY_ = kPadding, shelfHeight_ = 0;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    unsigned generation_ = 0;
};

}  // namespace engine
