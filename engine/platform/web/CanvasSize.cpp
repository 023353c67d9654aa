/*
 * Works out a canvas's size in pixels from its CSS box and the device pixel ratio, along with the
 * scale from CSS to canvas pixels.
 */
#include "engine/platform/web/CanvasSize.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

CanvasSize CanvasSize::fit(double cssWidth, double cssHeight, double devicePixelRatio,
                           int maxSide) {
    // Written as !(x > 0) so that NaN, which fails every such comparison, is caught too.
    if (!(devicePixelRatio > 0) || !std::isfinite(devicePixelRatio)) {
        Log::trace("CanvasSize: devicePixelRatio of " + std::to_string(devicePixelRatio) +
                   "; using 1");
        devicePixelRatio = 1;
    }
    if (!(cssWidth >= 1) || !(cssHeight >= 1) || !std::isfinite(cssWidth) ||
        !std::isfinite(cssHeight)) {
        Log::trace("CanvasSize: canvas box of " + std::to_string(cssWidth) + " x " +
                   std::to_string(cssHeight) + " CSS pixels; using 1 x 1");
        return {};
    }
    double w = cssWidth * devicePixelRatio, h = cssHeight * devicePixelRatio;
    const double side = std::max(1, maxSide);
    // Both sides shrink by the same factor, which keeps the shape: 800 x 600 at ratio 3 with a
    // maxSide of 2048 goes from 2400 x 1800 to 2048 x 1536.
    if (const double over = std::max(w, h) / side; over > 1) {
        w /= over;
        h /= over;
    }
    CanvasSize size;
    size.width = std::max(1, static_cast<int>(std::lround(w)));
    size.height = std::max(1, static_cast<int>(std::lround(h)));
    // Taken from the rounded sides, so the box maps onto whole pixels: at ratio 1 a width of 100.4
    // gives 100 pixels and a scaleX of about 0.996.
    size.scaleX = size.width / cssWidth;
    size.scaleY = size.height / cssHeight;
    return size;
}

}  // namespace engine
