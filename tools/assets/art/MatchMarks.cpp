#include <cmath>

#include "art/Pictures.h"
#include "common/Palette.h"

namespace assets::art {

namespace {

// The tap pointer is played at (tap x - 75, tap y - 69): frames of 150 x 138 centre it.
constexpr int POINTER_W = 150;
constexpr int POINTER_H = 138;
constexpr int POINTER_FRAMES = 16;  // about half a second at 30 frames per second
// The wrong-position rule fails a tap more than 340 units from the user's figure; the
// circle shown around the figure at the end is that reach.
constexpr int REACH = 340;

}  // namespace

Surface drawCone() {
    // Drawn on a 44 x 52 grid, delivered at 52 x 60: about 42 x 48 units at the match's
    // object scale, readable at the corners of the 480-unit drill square.
    constexpr int W = 52, H = 60;
    Surface s = makeSurface(W, H);
    Pen cr(s);
    cairo_scale(cr, W / 44.0, H / 52.0);
    const Rgb orange = hex(0xFF6A13);
    // Shadow on the grass, down and to the right.
    cairo_save(cr);
    cairo_translate(cr, 25, 44);
    cairo_scale(cr, 1, 0.42);
    cairo_arc(cr, 0, 0, 17, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    // Square base plate seen from above and in front.
    cairo_move_to(cr, 4, 41);
    cairo_line_to(cr, 12, 35);
    cairo_line_to(cr, 34, 35);
    cairo_line_to(cr, 40, 41);
    cairo_line_to(cr, 34, 47);
    cairo_line_to(cr, 10, 47);
    cairo_close_path(cr);
    setColor(cr, darker(orange, 0.25));
    cairo_fill_preserve(cr);
    setColor(cr, darker(orange, 0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Body: a cone lit from the left.
    cairo_move_to(cr, 19.5, 4);
    cairo_curve_to(cr, 20.5, 2.5, 23.5, 2.5, 24.5, 4);
    cairo_line_to(cr, 33, 40);
    cairo_curve_to(cr, 28, 44, 16, 44, 11, 40);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(11, 0, 33, 0);
    addColorStop(body, 0, lighter(orange, 0.35));
    addColorStop(body, 0.45, orange);
    addColorStop(body, 1, darker(orange, 0.3));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    setColor(cr, darker(orange, 0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Reflective white band.
    cairo_move_to(cr, 16.2, 19);
    cairo_line_to(cr, 27.8, 19);
    cairo_line_to(cr, 29.3, 27);
    cairo_curve_to(cr, 25, 29, 19, 29, 14.7, 27);
    cairo_close_path(cr);
    cairo_pattern_t* band = cairo_pattern_create_linear(14, 0, 30, 0);
    addColorStop(band, 0, hex(0xFFFFFF));
    addColorStop(band, 1, hex(0xD5D9DE));
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    // Highlight along the lit side.
    cairo_move_to(cr, 20, 6);
    cairo_line_to(cr, 14.5, 36);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return s;
}

Surface drawIndicator() {
    // Its top is placed 130 above the figure's feet; the tip ends about 100 above them,
    // clear of the head.
    constexpr int W = 44, H = 40;
    Surface s = makeSurface(W, H);
    Pen cr(s);
    auto triangle = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 8, 4);
        cairo_line_to(cr, 36, 4);
        cairo_line_to(cr, 22, 28);
        cairo_close_path(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    triangle();
    softShadow(cr, 1.5, 2, 2, 0.35);
    setColor(cr, hex(palette::UI_OUTLINE));
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 4, 0, 28);
    addColorStop(g, 0, lighter(hex(palette::MARKER), 0.45));
    addColorStop(g, 1, darker(hex(palette::MARKER), 0.1));
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Gloss on the upper left.
    cairo_move_to(cr, 12, 7);
    cairo_line_to(cr, 24, 7);
    cairo_line_to(cr, 15, 14);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    return s;
}

Surface drawPlayerCircle() {
    constexpr int W = 124, H = 68;
    Surface s = makeSurface(W, H);
    Pen cr(s);
    auto ellipse = [&](double rx, double ry) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, W / 2.0, H / 2.0);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    };
    // A ring on the grass around the feet: a glow, then a white ring edged in team blue.
    ellipse(58, 31);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.2);
    cairo_fill(cr);
    ellipse(54, 28);
    setColor(cr, hex(palette::TEAM_SHIRT));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    ellipse(54, 28);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Four ticks, so the ring reads as a target even without colour.
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 4 + i * M_PI / 2;
        cairo_move_to(cr, W / 2.0 + 44 * std::cos(a), H / 2.0 + 21 * std::sin(a));
        cairo_line_to(cr, W / 2.0 + 62 * std::cos(a), H / 2.0 + 34 * std::sin(a));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(palette::TEAM_SHIRT));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return s;
}

std::vector<Surface> drawPointerFrames() {
    std::vector<Surface> frames;
    const double cx = 75, cy = 69;
    for (int f = 0; f < POINTER_FRAMES; ++f) {
        const double t = static_cast<double>(f) / (POINTER_FRAMES - 1);
        Surface s = makeSurface(POINTER_W, POINTER_H);
        Pen cr(s);
        // Two ripples on the ground, the second a little later.
        for (int ring = 0; ring < 2; ++ring) {
            const double u = (t - ring * 0.25) / 0.75;
            if (u < 0 || u > 1) continue;
            const double ease = 1 - (1 - u) * (1 - u);
            const double r = 12 + 58 * ease;
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 1, 0.82);
            cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
            cairo_restore(cr);
            const double alpha = 1 - u;
            cairo_set_source_rgba(cr, 0, 0, 0, 0.25 * alpha);
            cairo_set_line_width(cr, 8 - 4 * u);
            cairo_stroke_preserve(cr);
            setColor(cr, hex(palette::MARKER), alpha);
            cairo_set_line_width(cr, 5 - 2.5 * u);
            cairo_stroke(cr);
        }
        // The touch point: a dot that pops and fades.
        const double pop = t < 0.2 ? t / 0.2 : 1 - (t - 0.2) / 0.8;
        const double r = 5 + 6 * std::sin(std::fmin(t / 0.3, 1.0) * M_PI / 2) * (1 - t * 0.5);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95 * pop);
        cairo_fill_preserve(cr);
        setColor(cr, hex(palette::UI_OUTLINE), 0.8 * pop);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        frames.push_back(std::move(s));
    }
    return frames;
}

Surface drawGameOverCircle() {
    constexpr int SIZE = 2 * REACH;
    Surface s = makeSurface(SIZE, SIZE);
    Pen cr(s);
    const double c = REACH;
    // The area the figure could have been sent to, lightly tinted.
    cairo_pattern_t* fill = cairo_pattern_create_radial(c, c, 0, c, c, REACH - 6);
    cairo_pattern_add_color_stop_rgba(fill, 0, 1, 1, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(fill, 1, 1, 1, 1, 0.28);
    cairo_set_source(cr, fill);
    cairo_arc(cr, c, c, REACH - 6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // Its edge: a red ring with a dark rim and white dashes along it.
    const Rgb red = hex(0xE53935);
    cairo_arc(cr, c, c, REACH - 8, 0, 2 * M_PI);
    setColor(cr, darker(red, 0.5));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, REACH - 8, 0, 2 * M_PI);
    setColor(cr, red);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    const double dash[] = {26, 22};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_arc(cr, c, c, REACH - 8, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return s;
}

}  // namespace assets::art
