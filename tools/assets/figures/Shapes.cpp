/*
 * Builds outlines from circles and paints them in two flat tones with an ink line. The path
 * functions only append to cairo's current path, so several can be joined into one shape.
 * shadedPart calls that shape three times, for the full clip, the shifted clip and the outline, so
 * it must give the same path each time.
 */
#include "figures/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets::figures {

namespace {

// Where the light comes from: above and a little to the left. Mostly from
// above, because the game mirrors three of the eight directions, and a light
// from the side would swap sides with them.
constexpr Vec2 LIGHT_SHIFT{-1.3, -2.7};
constexpr double INK_WIDTH = 1.5;
constexpr int HULL_STEPS = 40;

double cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void circlePath(cairo_t* cr, Circle c) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.c.x, c.c.y, c.r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

void hullPath(cairo_t* cr, const std::vector<Circle>& circles) {
    std::vector<Vec2> pts;
    pts.reserve(circles.size() * HULL_STEPS);
    for (const Circle& c : circles)
        for (int i = 0; i < HULL_STEPS; ++i) {
            const double a = 2 * std::numbers::pi * i / HULL_STEPS;
            pts.push_back({c.c.x + c.r * std::cos(a), c.c.y + c.r * std::sin(a)});
        }
    // The chain below needs the points in order of x, then y.
    std::sort(pts.begin(), pts.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain.
    std::vector<Vec2> hull(2 * pts.size());
    std::size_t k = 0;
    // A point that makes no strict turn is dropped, which also removes duplicates and points along
    // a straight edge.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The way back along the other side; `t` keeps it from removing points of the finished first
    // side.
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The walk ends on the point it began with, so that repeat goes.
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, hull[0].x, hull[0].y);
    for (std::size_t i = 1; i < hull.size(); ++i) cairo_line_to(cr, hull[i].x, hull[i].y);
    cairo_close_path(cr);
}

void shadedPart(cairo_t* cr, const PathFn& shape, const FillFn& fill, double size, Rgb ink) {
    // Small parts get a smaller shift, or the shade would swallow them: size 9 gives the full
    // shift, size 3 is held at 0.45 of it.
    const double k = std::clamp(size / 9, 0.45, 1.3);
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    fill(cr, false);
    cairo_new_path(cr);
    // This inner pair undoes only the shift; the path already built stays where it is. The next
    // clip then intersects the first, so lit colour cannot leave the shape.
    cairo_save(cr);
    cairo_translate(cr, LIGHT_SHIFT.x * k, LIGHT_SHIFT.y * k);
    shape(cr);
    cairo_restore(cr);
    cairo_clip(cr);
    fill(cr, true);
    cairo_restore(cr);

    // The clip is gone by now, so the line shows its full width on both sides of the edge.
    cairo_new_path(cr);
    shape(cr);
    setColor(cr, ink, 0.9);
    cairo_set_line_width(cr, INK_WIDTH);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void shadedPart(cairo_t* cr, const PathFn& shape, const Tone& tone, double size, Rgb ink) {
    shadedPart(
        cr, shape,
        [&tone](cairo_t* c, bool lit) {
            setColor(c, lit ? tone.lit : tone.shade);
            cairo_paint(c);
        },
        size, ink);
}

}  // namespace assets::figures
