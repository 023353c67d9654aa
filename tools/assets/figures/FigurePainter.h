#pragma once

#include <cairo.h>

#include "figures/Kit.h"
#include "figures/Skeleton.h"
#include "figures/View.h"

namespace assets::figures {

// Draws a solved pose as flat, outlined, shaded vector parts, far parts first,
// with its shadow on the ground. The model origin (the feet point) goes to
// `origin` on the surface.
class FigurePainter {
  public:
    FigurePainter(const View& view, const Kit& kit) : view_(view), kit_(kit) {}

    void paint(cairo_t* cr, const Pose& pose, Vec2 origin) const;

  private:
    Vec2 at(Vec3 p) const { return origin_ + view_.screen(p); }

    void shadow(cairo_t* cr, const Pose& p) const;
    void legs(cairo_t* cr, const Pose& p) const;
    void arm(cairo_t* cr, const Limb& a) const;
    void torso(cairo_t* cr, const Pose& p) const;
    void collar(cairo_t* cr, const Pose& p) const;
    void head(cairo_t* cr, const Pose& p) const;

    const View& view_;
    const Kit& kit_;
    mutable Vec2 origin_;
};

}  // namespace assets::figures
