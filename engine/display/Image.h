#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/Texture.h"
#include "engine/display/DisplayObject.h"

namespace engine {

// Shows a texture, tinted by a 0xRRGGBB colour (white: its own colours). Its size is the
// texture's; a trimmed atlas frame keeps its untrimmed size.
class Image : public DisplayObject {
  public:
    explicit Image(TexturePtr texture);

    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr texture) { texture_ = std::move(texture); }
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xffffff; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter, const Matrix& toStage, float alpha,
                BlendMode inherited) const override;

  private:
    TexturePtr texture_;
    std::uint32_t color_ = 0xffffff;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine
