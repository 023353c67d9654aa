/*
 * Wraps cairo for the drawing code: owned surfaces and contexts, colour blending and path
 * building. roundedRect and starPath only add to the current path, so the caller decides when to
 * fill or stroke it. softShadow paints with such a path and then puts it back for the caller's own
 * fill.
 */
#include "art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assets::art {

Surface makeSurface(int w, int h) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    // Cairo reports failure through an error surface, not null, so the status is tested; s already
    // owns that surface and frees it on the throw.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(w) + "x" + std::to_string(h) +
                                 " picture");
    return s;
}

Pen::Pen(const Surface& s) : cr_(cairo_create(s.get())) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Pen::~Pen() {
    cairo_destroy(cr_);
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0}, t);
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void addColorStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so the arcs cannot overlap: a 24 x 6 box asking for
    // 5 gets 3.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    // With an inner radius 5 points give 10 vertices, 36 degrees apart; with inner 0 they give a
    // plain pentagon.
    const int n = inner > 0 ? points * 2 : points;
    for (int i = 0; i < n; ++i) {
        const double r = (inner > 0 && i % 2 == 1) ? inner : outer;
        const double a = -M_PI / 2 + i * 2 * M_PI / n;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void softShadow(cairo_t* cr, double dx, double dy, double spread, double alpha) {
    // cairo_save does not cover the path, so it needs its own copy.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    constexpr int steps = 6;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = steps; i >= 1; --i) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
        // Half of each stroke lies outside the edge: for spread 5 the layers reach from 5 down to
        // about 0.8 beyond it, and their opacity builds up inwards.
        cairo_set_line_width(cr, spread * 2 * i / steps);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

}  // namespace assets::art
