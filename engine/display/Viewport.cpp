#include "engine/display/Viewport.h"

#include <cmath>

namespace engine {

namespace {

void fitWidth(const DesignSize& design, int width, int height, Viewport& v) {
    v.scale = width / static_cast<double>(design.width);
    v.visibleWidth = design.width;
    v.visibleHeight = static_cast<double>(design.width) * height / width;
}

}  // namespace

Viewport fitDesign(const DesignSize& design, int width, int height) {
    Viewport v;
    v.pixelWidth = width;
    v.pixelHeight = height;
    if (design.width <= 0 || width <= 0) {
        v.visibleWidth = width;
        v.visibleHeight = height;
        return v;
    }
    switch (design.fit) {
        case Fit::Width:
            fitWidth(design, width, height, v);
            break;
        case Fit::Letterbox: {
            // Wider than the design's shape (cross-multiplied, so a 2:3 surface is not wider by
            // a rounding error): the design height fills the surface height.
            if (design.height <= 0 || static_cast<double>(width) * design.height <=
                                          static_cast<double>(height) * design.width) {
                fitWidth(design, width, height, v);
                break;
            }
            v.scale = height / static_cast<double>(design.height);
            v.visibleWidth = design.width;
            v.visibleHeight = design.height;
            // The column starts on a whole pixel, so the art stays as sharp as at full width.
            const double column = design.width * v.scale;
            v.originX = std::floor((width - column) / 2);
            v.pixelX = static_cast<int>(v.originX);
            v.pixelWidth = static_cast<int>(std::lround(column));
            break;
        }
    }
    return v;
}

}  // namespace engine
