/*
 * Measures and draws a textured rectangle. Bounds use the texture's width and height, while
 * drawing covers only the stored region, moved to its place by the frame; without a texture the
 * bounds are empty and nothing is drawn.
 */
#include "engine/display/Image.h"

#include "engine/display/Painter.h"

namespace engine {

Image::Image(TexturePtr texture) : texture_(std::move(texture)) {}

Rectangle Image::getBounds(const DisplayObject* targetSpace) const {
    const Rectangle local =
        texture_ ? Rectangle{0, 0, texture_->width(), texture_->height()} : Rectangle{};
    return boundsOfLocal(local, targetSpace);
}

void Image::render(Painter& painter, const Matrix& toStage, float alpha,
                   BlendMode inherited) const {
    if (!texture_) return;
    const auto state = renderState(alpha, inherited);
    if (!state) return;
    // A trimmed frame: the stored region sits at (-frame.x, -frame.y) in the untrimmed box.
    const auto& frame = texture_->frame();
    // A frame at (-3, -4) puts the stored region at (3, 4).
    const Rectangle local{frame ? -frame->x : 0, frame ? -frame->y : 0, texture_->nativeWidth(),
                          texture_->nativeHeight()};
    drawRectangle(painter, toStage, local, texture_.get(), premultipliedColor(color_, state->alpha),
                  state->mode);
}

}  // namespace engine
