#pragma once

namespace engine {

// How a game's design area meets a device surface.
enum class Fit {
    // The design width fills the surface width; the height shows as much as the surface's
    // shape gives, more or less than the design height.
    Width,
    // As Width on a surface at least as tall as the design's shape. A wider surface shows the
    // whole design height in a centred column of the design's shape; the margins beside it
    // are the shell's, filled with the stage's margin colour and touching nothing. So the
    // design never shows less than its own height, as a browser page centres a portrait game.
    Letterbox,
};

// The size a game lays itself out for, in design units, and how it is fitted. A width of 0
// is no design size: one unit per device pixel.
struct DesignSize {
    float width = 0;
    float height = 0;
    Fit fit = Fit::Width;
};

// Where the design area lands on a surface. Layout asks for the visible part (origin and
// size, in design units); the root is scaled by `scale` and placed at the origin.
struct Viewport {
    double scale = 1;                 // device pixels per design unit
    double originX = 0, originY = 0;  // device pixels of design (0, 0)
    // The part of design space the surface shows.
    double visibleX = 0, visibleY = 0, visibleWidth = 0, visibleHeight = 0;
    // The device pixels the visible part covers: the whole surface, or a column of it.
    int pixelX = 0, pixelY = 0, pixelWidth = 0, pixelHeight = 0;

    double visibleRight() const { return visibleX + visibleWidth; }
    double visibleBottom() const { return visibleY + visibleHeight; }
    double visibleCentreX() const { return visibleX + visibleWidth / 2; }
    // The device pixel lies in the visible part.
    bool showsPixel(double x, double y) const {
        return x >= pixelX && x < pixelX + pixelWidth && y >= pixelY && y < pixelY + pixelHeight;
    }
};

// The viewport of a design on a surface of width x height pixels.
Viewport fitDesign(const DesignSize& design, int width, int height);

}  // namespace engine
