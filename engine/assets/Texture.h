#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"

namespace engine {

// Decoded RGBA8 pixels, alpha premultiplied.
struct PixelData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The renderer's handle of an uploaded texture or render target.
class GpuTexture {
  public:
    virtual ~GpuTexture() = default;
};

// Where a renderer puts a sheet's pixels: at (x, y) of a square GPU page of `size` pixels that
// other sheets share, so their frames draw in one batch; glyphSize > 0 also gives the page's
// room for baked glyphs. An empty page name: a texture of its own. Decided at build time.
struct PagePlace {
    std::string page;
    int x = 0, y = 0, size = 0;
    int glyphX = 0, glyphY = 0, glyphSize = 0;
    bool operator==(const PagePlace&) const = default;
};

// What a texture and all its atlas frames share: the pixels and, once a renderer has
// uploaded them, the GPU handle. Upload is lazy, so nothing here needs a GPU.
struct TextureSource {
    int pixelWidth = 0;
    int pixelHeight = 0;
    float scale = 1;  // pixels per logical unit
    bool mipmaps = false;
    bool renderTarget = false;
    // None for render targets. A source that knows its file drops them (and its mip levels)
    // once a renderer has uploaded it, and reads the file again when a GPU needs them again
    // (a new renderer, a WebGL context given back).
    mutable std::shared_ptr<const PixelData> pixels;
    // Levels 1 (half size) and below, when made on the CPU with the decode; none: the
    // renderer makes them when mipmaps is set.
    mutable std::shared_ptr<const std::vector<PixelData>> mipLevels;
    std::string file;  // the image file the pixels came from; empty: they stay
    mutable std::shared_ptr<GpuTexture> gpu;  // filled by the renderer
    std::uint64_t id = 0;                     // unique per source, for batching
    PagePlace page;                           // set through place()
    std::uint32_t placement = 0;              // bumped by each place()

    // Puts the pixels at a place of a page; false (nothing changed) when they do not fit it.
    bool place(const PagePlace& where);

    static std::uint64_t nextId();
};

// A texture or a region of one (an atlas frame), with an optional trim frame.
// Sizes are in logical units: pixels divided by the source's scale.
class Texture {
  public:
    static std::shared_ptr<Texture> fromPixels(PixelData pixels, float scale = 1,
                                               bool mipmaps = false);
    static std::shared_ptr<Texture> fromSource(std::shared_ptr<TextureSource> source);
    // region: logical units inside parent; frame: where the region sits in the untrimmed
    // frame (Sparrow's negative frameX/frameY); rotated: stored 90 degrees clockwise.
    static std::shared_ptr<Texture> fromRegion(const std::shared_ptr<const Texture>& parent,
                                               Rectangle region,
                                               std::optional<Rectangle> frame = std::nullopt,
                                               bool rotated = false);

    // Size as drawn: the frame's size when trimmed, else the region's.
    float width() const;
    float height() const;
    // Size of the stored region (swapped back when rotated).
    float nativeWidth() const { return rotated_ ? region_.height : region_.width; }
    float nativeHeight() const { return rotated_ ? region_.width : region_.height; }
    const std::optional<Rectangle>& frame() const { return frame_; }
    bool rotated() const { return rotated_; }
    // Region inside the source, in logical units.
    const Rectangle& region() const { return region_; }
    const std::shared_ptr<TextureSource>& source() const { return source_; }

    // Texture coordinate of a corner of the drawn (unrotated) quad: corner 0 top-left,
    // 1 top-right, 2 bottom-left, 3 bottom-right.
    // Kept until the source is put on a page.
    Point uv(int corner) const {
        if (placement_ != source_->placement) cacheUvs();
        return uvs_[corner & 3];
    }

  private:
    void cacheUvs() const;

    std::shared_ptr<TextureSource> source_;
    Rectangle region_;
    std::optional<Rectangle> frame_;
    bool rotated_ = false;
    mutable Point uvs_[4];
    mutable std::uint32_t placement_ = 0;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
