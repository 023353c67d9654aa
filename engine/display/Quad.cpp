/*
 * Draws a one-colour rectangle and reports its bounds, both from the same local box (0, 0) to (w_,
 * h_), so changing one without the other would make them disagree.
 */
#include "engine/display/Quad.h"

#include "engine/display/Painter.h"

namespace engine {

Quad::Quad(float width, float height, std::uint32_t rgb)
    : w_(width), h_(height), color_(rgb & 0xffffff) {}

Rectangle Quad::getBounds(const DisplayObject* targetSpace) const {
    return boundsOfLocal({0, 0, w_, h_}, targetSpace);
}

void Quad::render(Painter& painter, const Matrix& toStage, float alpha, BlendMode inherited) const {
    const auto state = renderState(alpha, inherited);
    if (!state) return;
    // Opacity is folded into the colour here.
    drawRectangle(painter, toStage, {0, 0, w_, h_}, nullptr,
                  premultipliedColor(color_, state->alpha), state->mode);
}

}  // namespace engine
