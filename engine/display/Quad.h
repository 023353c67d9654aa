/*
 * Declares a display object that is a filled box, whose size is fixed at construction while its
 * colour can change later.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/display/DisplayObject.h"

namespace engine {

// A solid rectangle from (0, 0) to (width, height) in local units.
class Quad : public DisplayObject {
  public:
    Quad(float width, float height, std::uint32_t rgb = 0xffffff);

    std::uint32_t color() const { return color_; }
    // Masked as in the constructor, so color_ stays within 24 bits: 0xff123456 is kept as
    // 0x123456.
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xffffff; }
    float quadWidth() const { return w_; }
    float quadHeight() const { return h_; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter, const Matrix& toStage, float alpha,
                BlendMode inherited) const override;

  private:
    float w_, h_;
    std::uint32_t color_;
};

using QuadPtr = std::shared_ptr<Quad>;

}  // namespace engine
