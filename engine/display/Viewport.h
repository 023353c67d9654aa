#pragma once

namespace engine {

// How a game's design area meets a device surface.
enum class Fit {
    // The design width fills the surface width; the height shows as much as the surface's
    // shape gives, more or less than the design height.
    Width,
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
    // The device pixels the visible part covers.
    int pixelWidth = 0, pixelHeight = 0;

    double visibleRight() const { return visibleX + visibleWidth; }
    double visibleBottom() const { return visibleY + visibleHeight; }
    double visibleCentreX() const { return visibleX + visibleWidth / 2; }
};

// The viewport of a design on a surface of width x height pixels.
Viewport fitDesign(const DesignSize& design, int width, int height);

}  // namespace engine
