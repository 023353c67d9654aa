#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display/Painter.h"
#include "engine/display/TextField.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {

class Renderer;
class GlTexture;

// Draws text fields through the renderer's batch: glyphs baked at the field's size on screen
// into one atlas texture, so consecutive fields share a draw call. A field's layout is kept
// while its text, font, size and on-screen pixel size stay the same.
class TextDrawer {
  public:
    TextDrawer(Renderer& renderer, const FontRegistry& fonts);
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    void draw(const TextField& field, const Matrix& toStage, float alpha, BlendMode mode);
    // Forgets the layouts of fields that are gone or have not been drawn for a while.
    void endFrame();

    int layoutsBuilt() const { return layoutsBuilt_; }  // since construction

    // Bakes glyphs into the square at (x, y) of a page from now on, so text shares its batches;
    // what was baked before is baked again there.
    void usePage(std::shared_ptr<GlTexture> page, std::string name, int x, int y, int size);

  private:
    struct CachedLayout {
        std::weak_ptr<const DisplayObject> field;
        unsigned revision = 0;
        int pixelSize = 0;
        unsigned fontsRevision = 0;
        std::uint64_t lastFrame = 0;
        TextLayout layout;
    };

    const TextLayout* layoutFor(const TextField& field, int pixelSize);
    bool build(const TextField& field, int pixelSize, TextLayout& layout);
    void uploadAtlas();

    Renderer& renderer_;
    const FontRegistry& fonts_;
    GlyphAtlas atlas_;
    std::shared_ptr<GlTexture> atlasTexture_;
    std::string pageName_;  // the page atlasTexture_ is, if any
    int atlasX_ = 0, atlasY_ = 0;
    std::unordered_map<const TextField*, CachedLayout> layouts_;
    std::vector<Vertex> shape_;  // one field's glyphs but for their place, reused
    std::vector<Vertex> quads_;  // a field's run too long for one batch, reused
    // The outline's offsets for the last width drawn.
    float offsetsWidth_ = -1;
    std::array<Point, TextField::kOutlineCopies> offsets_{};
    TextLayout scratch_;  // for fields not held by a shared_ptr, which cannot be tracked
    std::uint64_t frame_ = 0;
    int layoutsBuilt_ = 0;
};

}  // namespace engine
