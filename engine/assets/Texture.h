#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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

// What a texture and all its atlas frames share: the pixels and, once a renderer has
// uploaded them, the GPU handle. Upload is lazy, so nothing here needs a GPU.
struct TextureSource {
    int pixelWidth = 0;
    int pixelHeight = 0;
    float scale = 1;  // pixels per logical unit
    bool mipmaps = false;
    bool renderTarget = false;
    std::shared_ptr<const PixelData> pixels;  // none for render targets
    mutable std::shared_ptr<GpuTexture> gpu;  // filled by the renderer
    std::uint64_t id = 0;                     // unique per source, for batching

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
    Point uv(int corner) const { return uvs_[corner & 3]; }

  private:
    void cacheUvs();  // once the region is known: a texture never changes after it is made

    std::shared_ptr<TextureSource> source_;
    Rectangle region_;
    std::optional<Rectangle> frame_;
    bool rotated_ = false;
    Point uvs_[4];
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
