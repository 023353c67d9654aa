#pragma once

namespace engine {

// The drawing buffer of a canvas shown in a CSS box: as many device pixels as the box
// covers (CSS size x devicePixelRatio), so a HiDPI phone gets sharp art. Whole pixels, at
// least 1 on each side and at most maxSide (the GPU's limit), keeping the box's shape when
// it has to shrink.
struct CanvasSize {
    int width = 1, height = 1;      // device pixels
    double scaleX = 1, scaleY = 1;  // device pixels per CSS pixel

    static CanvasSize fit(double cssWidth, double cssHeight, double devicePixelRatio, int maxSide);
    bool operator==(const CanvasSize&) const = default;
};

}  // namespace engine
