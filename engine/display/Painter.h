#pragma once

#include <cstdint>

#include "engine/display/DisplayObject.h"
#include "engine/display/Geometry.h"

namespace engine {

class Texture;
class TextField;

// One corner of a quad, in stage pixels, with a premultiplied RGBA colour (0xRRGGBBAA).
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint32_t color = 0xffffffff;
};

// Premultiplied RGBA of a 0xRRGGBB tint at an opacity.
std::uint32_t premultipliedColor(std::uint32_t rgb, float alpha);

class Painter;

// Emits `local` (a rectangle in local units) as one quad through toStage, with the texture's
// corner coordinates (none: solid).
void drawRectangle(Painter& painter, const Matrix& toStage, const Rectangle& local,
                   const Texture* texture, std::uint32_t color, BlendMode mode);

// What the display tree draws into. The GL renderer implements it; tests can record.
class Painter {
  public:
    virtual ~Painter() = default;
    // Corners in the order top-left, top-right, bottom-left, bottom-right. No texture: solid.
    virtual void drawQuad(const Vertex (&corners)[4], const Texture* texture, BlendMode mode) = 0;
    // Quads (4 corners each) that all sample one texture (or regions of its source), drawn in
    // order and kept together; one call instead of many.
    virtual void drawQuads(const Vertex* corners, int quads, const Texture* texture,
                           BlendMode mode);
    // Clip to a rectangle in stage pixels, intersected with the current clip, until popClip.
    virtual void pushClip(const Rectangle& stageRect) = 0;
    virtual void popClip() = 0;
    virtual void drawText(const TextField& field, const Matrix& toStage, float alpha,
                          BlendMode mode) = 0;
};

}  // namespace engine
