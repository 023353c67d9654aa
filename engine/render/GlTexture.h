#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/render/GlOwner.h"

namespace engine {

// A GL texture (RGBA8, premultiplied, linear filtering, clamped to the edge) as the GPU handle
// of a TextureSource, a render target or the glyph atlas.
class GlTexture : public GpuTexture {
  public:
    // rgba may be null (contents undefined until drawn into). Mipmaps are made only when
    // asked for and both sides are powers of two, as WebGL 1 requires.
    // levels: the mip levels below rgba made on the CPU; none: GL makes them.
    GlTexture(const GlOwnerPtr& owner, int width, int height, const std::uint8_t* rgba,
              bool mipmaps, const std::vector<PixelData>* levels = nullptr);
    // A placeholder without a GL texture: marks a source that could not be uploaded.
    explicit GlTexture(const GlOwnerPtr& owner);
    ~GlTexture() override;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    GLuint name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool belongsTo(const GlOwnerPtr& owner) const { return owner_.lock() == owner; }
    // False while a source's upload in parts has parts left.
    bool uploaded() const { return complete_; }

    // Replaces whole rows [firstRow, firstRow + rows) from tightly packed RGBA rows.
    void updateRows(int firstRow, int rows, const std::uint8_t* rgba);
    // Replaces a rectangle from tightly packed RGBA rows of its width.
    void updateRegion(int x, int y, int width, int height, const std::uint8_t* rgba, int level = 0);
    // Makes storage for every smaller level and samples through them; false for a size that has
    // none (not a power of two).
    bool allocateLevels();
    // Storage of a size with nothing in it yet, every smaller level too when mipmapped (both
    // sides powers of two), sampled through them. One call that a frame cannot split: a software
    // GL clears the whole chain (22 MB for 2048 px) as it makes it.
    static std::shared_ptr<GlTexture> makeEmpty(const GlOwnerPtr& owner, int width, int height,
                                                bool mipmapped);
    // Makes the smaller levels from the largest and samples them from now on.
    void generateMipmaps();

    // The GL texture of a source, uploaded on its first use by this owner. Returns 0 (and logs
    // once per source) when the source cannot be uploaded: no pixels, a size the GPU does not
    // take, a pixel buffer of the wrong length. A source with a file drops its CPU pixels once
    // uploaded, and reads them from the file again when another owner needs them.
    static GLuint forSource(const TextureSource& source, const GlOwnerPtr& owner,
                            int maxTextureSize);
    // Uploads the next part of a source, about maxBytes of its rows (at least one row), its
    // texture made first when this owner has none. True once the whole source, every level,
    // is on the GPU (or cannot be); until then forSource finishes it when it is drawn.
    static bool uploadPart(const TextureSource& source, const GlOwnerPtr& owner, int maxTextureSize,
                           std::size_t maxBytes);

    // The pixels of a source, read from its file again when they were dropped; false when it
    // has none.
    static bool ensurePixels(const TextureSource& source);
    // Drops the CPU pixels of a source that can read them from its file again.
    static void dropPixels(const TextureSource& source);

  private:
    // The texture of a source with its storage made and nothing uploaded, or the placeholder
    // of one that cannot be uploaded.
    static GlTexture* begin(const TextureSource& source, const GlOwnerPtr& owner,
                            int maxTextureSize);

    GlOwnerRef owner_;
    // A source's upload in parts: the level and row next, the levels made on the CPU.
    bool complete_ = true;
    bool generateMipmaps_ = false;
    int level_ = 0, row_ = 0, cpuLevels_ = 0;
    GLuint name_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
