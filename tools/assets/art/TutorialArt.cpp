#include <cmath>

#include "art/Pictures.h"
#include "common/Palette.h"

namespace assets::art {

Surface drawTutorialPanel() {
    // Stretched to 640 x (drill centre - 350), from about 130 to 770 units high: uniform
    // across, a gentle gradient down, a bright rule along the bottom edge.
    constexpr int W = 32, H = 256;
    Surface s = makeSurface(W, H);
    Pen cr(s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    addColorStop(g, 0, hex(0x2F8F3A), 0.94);
    addColorStop(g, 1, hex(0x1D6B2A), 0.94);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, W, H - 10);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    setColor(cr, hex(palette::MARKER));
    cairo_rectangle(cr, 0, H - 10, W, 6);
    cairo_fill(cr);
    setColor(cr, hex(0x0F3D17), 0.9);
    cairo_rectangle(cr, 0, H - 4, W, 4);
    cairo_fill(cr);
    return s;
}

Surface drawYellowArrow() {
    // Laid at (240, drill top + 40) in the receiving lesson, pointing right from the
    // holder's side of the drill towards the spot the user's figure ran to: a pass line.
    constexpr int W = 220, H = 64;
    Surface s = makeSurface(W, H);
    Pen cr(s);
    const double mid = H / 2.0;
    auto arrow = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 8, mid - 9);
        cairo_line_to(cr, W - 62, mid - 9);
        cairo_line_to(cr, W - 62, mid - 24);
        cairo_line_to(cr, W - 10, mid);
        cairo_line_to(cr, W - 62, mid + 24);
        cairo_line_to(cr, W - 62, mid + 9);
        cairo_line_to(cr, 8, mid + 9);
        cairo_close_path(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    arrow();
    softShadow(cr, 2, 3, 3, 0.35);
    setColor(cr, hex(palette::UI_OUTLINE));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, mid - 24, 0, mid + 24);
    addColorStop(g, 0, lighter(hex(palette::MARKER), 0.5));
    addColorStop(g, 0.5, hex(palette::MARKER));
    addColorStop(g, 1, darker(hex(palette::MARKER), 0.12));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Gaps in the shaft, so it reads as a pass line.
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, 40 + i * 34, mid - 7, 8, 14);
    }
    setColor(cr, hex(palette::UI_OUTLINE), 0.55);
    cairo_fill(cr);
    return s;
}

Surface drawSpotOval() {
    // Erases the dimming layer: opaque in the middle, fading out at the rim, so the lit
    // spot has a soft edge. The spotlight resizes it to each spot.
    constexpr int SIZE = 128;
    Surface s = makeSurface(SIZE, SIZE);
    Pen cr(s);
    const double c = SIZE / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c - 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.86, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    return s;
}

}  // namespace assets::art
