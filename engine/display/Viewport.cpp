#include "engine/display/Viewport.h"

namespace engine {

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
            v.scale = width / static_cast<double>(design.width);
            v.visibleWidth = design.width;
            v.visibleHeight = static_cast<double>(design.width) * height / width;
            break;
    }
    return v;
}

}  // namespace engine
