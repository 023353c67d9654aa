/*
 * Turns tints and rectangles into the premultiplied, stage-space quads that a Painter takes; the
 * batch call falls back to single quads unless a painter overrides it.
 */
#include "engine/display/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Texture.h"

namespace engine {

// For 0xff8000 at 0.5, a8 is 128 and the channels become 128, 64 and 0, giving 0x80400080. No
// channel can exceed a8, as premultiplied colour requires.
std::uint32_t premultipliedColor(std::uint32_t rgb, float alpha) {
    const float a = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
    // One rounding for the opacity, then whole numbers: every channel times a8 / 255, rounded.
    const auto a8 = static_cast<std::uint32_t>(255 * a + 0.5f);
    if (a8 == 255) return (rgb & 0xffffff) << 8 | 0xff;
    const auto channel = [&](int shift) { return (((rgb >> shift) & 0xff) * a8 + 127) / 255; };
    return channel(16) << 24 | channel(8) << 16 | channel(0) << 8 | a8;
}

void Painter::drawQuads(const Vertex* corners, int quads, const Texture* texture, BlendMode mode) {
    for (int q = 0; q < quads; ++q) {
        const Vertex(&quad)[4] = *reinterpret_cast<const Vertex(*)[4]>(corners + 4 * q);
        drawQuad(quad, texture, mode);
    }
}

void drawRectangle(Painter& painter, const Matrix& toStage, const Rectangle& local,
                   const Texture* texture, std::uint32_t color, BlendMode mode) {
    // This order must match both drawQuad's corners and the index given to uv(), or the texture
    // would appear flipped or twisted. The colour is passed on as it is, so callers premultiply
    // it.
    const Point corners[4] = {{local.left(), local.top()},
                              {local.right(), local.top()},
                              {local.left(), local.bottom()},
                              {local.right(), local.bottom()}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Point p = toStage.transform(corners[i]);
        const Point uv = texture ? texture->uv(i) : Point{};
        v[i] = {p.x, p.y, uv.x, uv.y, color};
    }
    painter.drawQuad(v, texture, mode);
}

}  // namespace engine
