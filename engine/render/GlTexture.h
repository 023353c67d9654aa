#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>

#include "engine/assets/Texture.h"
#include "engine/render/GlOwner.h"

namespace engine {

// A GL texture (RGBA8, premultiplied, linear filtering, clamped to the edge) as the GPU handle
// of a TextureSource, a render target or the glyph atlas.
class GlTexture : public GpuTexture {
  public:
    // rgba may be null (contents undefined until drawn into). Mipmaps are made only when
    // asked for and both sides are powers of two, as WebGL 1 requires.
    GlTexture(const GlOwnerPtr& owner, int width, int height, const std::uint8_t* rgba,
              bool mipmaps);
    // A placeholder without a GL texture: marks a source that could not be uploaded.
    explicit GlTexture(const GlOwnerPtr& owner);
    ~GlTexture() override;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    GLuint name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool belongsTo(const GlOwnerPtr& owner) const { return owner_.lock() == owner; }

    // Replaces whole rows [firstRow, firstRow + rows) from tightly packed RGBA rows.
    void updateRows(int firstRow, int rows, const std::uint8_t* rgba);
    // Replaces a rectangle from tightly packed RGBA rows of its width.
    void updateRegion(int x, int y, int width, int height, const std::uint8_t* rgba);
    // Makes the smaller levels from the largest and samples them from now on.
    void generateMipmaps();

    // The GL texture of a source, uploaded on its first use by this owner. Returns 0 (and logs
    // once per source) when the source cannot be uploaded: no pixels, a size the GPU does not
    // take, a pixel buffer of the wrong length.
    static GLuint forSource(const TextureSource& source, const GlOwnerPtr& owner,
                            int maxTextureSize);

  private:
    GlOwnerRef owner_;
    GLuint name_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
