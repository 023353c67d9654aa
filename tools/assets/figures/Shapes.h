#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "figures/Kit.h"
#include "figures/Vec3.h"

namespace assets::figures {

struct Circle {
    Vec2 c;
    double r;
};

void setColor(cairo_t* cr, Rgb c, double alpha = 1);

void circlePath(cairo_t* cr, Circle c);
// The outline of everything the circles cover together with what lies between
// them (their convex hull): a limb is the hull of its two end circles, a torso
// that of a few more.
void hullPath(cairo_t* cr, const std::vector<Circle>& circles);

using PathFn = std::function<void(cairo_t*)>;
// Paints inside the current clip, with the lit or the shaded colours.
using FillFn = std::function<void(cairo_t*, bool lit)>;

// One flat-shaded part: the shaded colours over the whole shape, the lit ones
// where the shape still covers itself moved towards the light, then the
// outline.
void shadedPart(cairo_t* cr, const PathFn& shape, const FillFn& fill, double size, Rgb ink);
// The same for a part of one colour.
void shadedPart(cairo_t* cr, const PathFn& shape, const Tone& tone, double size, Rgb ink);

}  // namespace assets::figures
