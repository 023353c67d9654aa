#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/assets/Texture.h"
#include "engine/display/DisplayObject.h"
#include "engine/render/GlOwner.h"

namespace engine {

class Renderer;

// An off-screen texture to draw display objects into, shown by an Image like any texture.
// Size in logical units; scale is pixels per unit. Without a renderer (no GPU) it keeps its
// size and texture, and drawing does nothing. The renderer must outlive it.
class RenderTexture {
  public:
    RenderTexture(Renderer* renderer, float width, float height, float scale = 1);
    RenderTexture(Renderer& renderer, float width, float height, float scale = 1)
        : RenderTexture(&renderer, width, height, scale) {}
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    float width() const { return width_; }
    float height() const { return height_; }
    float scale() const { return scale_; }
    int pixelWidth() const { return source_->pixelWidth; }
    int pixelHeight() const { return source_->pixelHeight; }
    // False without a GPU, or once its renderer is gone.
    bool isDrawable() const { return framebuffer_ != 0 && !owner_.expired(); }

    // Draws an object with its own transformation, or with matrix (logical units of this
    // texture), over what is there; alpha multiplies the object's own.
    void draw(const DisplayObject& object, std::optional<Matrix> matrix = std::nullopt,
              float alpha = 1);
    // Runs drawing, whose draw calls go into this texture as one batch.
    void drawBundled(const std::function<void()>& drawing);
    // Fills with a colour at an opacity (default: transparent).
    void clear(std::uint32_t rgb = 0, float alpha = 0);

  private:
    void begin();
    void end();

    Renderer* renderer_;
    float width_, height_, scale_;
    std::shared_ptr<TextureSource> source_;
    std::shared_ptr<const Texture> texture_;
    GlOwnerRef owner_;
    GLuint framebuffer_ = 0;
    int depth_ = 0;  // nesting of begin/end (bundled drawing)
};

}  // namespace engine
