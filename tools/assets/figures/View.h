#pragma once

#include "figures/Vec3.h"

namespace assets::figures {

// How a figure facing one way on the pitch is seen from the 3/4 top camera: an
// orthographic view from the bottom of the screen, looking down at the camera's
// elevation. The pitch plane runs x to the right and y down the screen; the
// feet point of the figure (model origin) is screen (0, 0).
class View {
  public:
    // facing: the direction the figure looks in, on the pitch (x right, y down
    // the screen).
    View(Vec2 facing, double elevationDegrees);

    Vec2 screen(Vec3 model) const;
    // Larger is nearer the camera: what is drawn later.
    double depth(Vec3 model) const;
    // Unit vector from the figure towards the camera, in model space.
    Vec3 towardsCamera() const;
    // The model point at the given height that the camera sees at the screen
    // point.
    Vec3 modelAt(Vec2 screenPoint, double height) const;
    // On-screen length of one pixel along a model direction on the ground.
    double screenLength(Vec3 groundDirection) const;

  private:
    Vec3 world(Vec3 model) const;
    Vec2 right_, forward_;
    double sinE_, cosE_;
};

}  // namespace assets::figures
