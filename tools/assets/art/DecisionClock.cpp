#include <cmath>

#include "art/Pictures.h"
#include "common/Palette.h"

namespace assets::art {

namespace {

// The widget lays the frame at (0, 0), the disc at (3, 10) and turns the hand about its
// point (6, 6) placed at (61, 69): the clock's centre is (61, 69) in widget units.
constexpr double CX = 61, CY = 69;
constexpr double DISC_X = 3, DISC_Y = 10;
constexpr double DISC_R = 57;
constexpr double RING_OUT = 61, RING_IN = 51;
constexpr double HAND_PIVOT = 6;
constexpr double HAND_LENGTH = 44;  // pivot to tip

}  // namespace

Surface drawTimerIn() {
    // White, so that the widget's tint is the colour seen; shaded lightly for depth.
    Surface s = makeSurface(116, 118);
    Pen cr(s);
    const double cx = CX - DISC_X, cy = CY - DISC_Y;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 18, cy - 22, 4, cx, cy, DISC_R);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.75, 0.92, 0.92, 0.92);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.78, 0.78);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, DISC_R, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return s;
}

Surface drawTimerOut() {
    Surface s = makeSurface(124, 132);
    Pen cr(s);
    const Rgb metal = hex(0xE9EDF2), edge = hex(0x2B3440);
    // Crown and its stem on top, the reset button at the upper right.
    roundedRect(cr, CX - 6, 3, 12, 10, 2);
    setColor(cr, hex(0xB8C0CA));
    cairo_fill_preserve(cr);
    setColor(cr, edge);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    roundedRect(cr, CX - 12, 0.75, 24, 6, 3);
    setColor(cr, metal);
    cairo_fill_preserve(cr);
    setColor(cr, edge);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, CX, CY);
    cairo_rotate(cr, M_PI / 4);
    roundedRect(cr, -5, -RING_OUT - 7, 10, 10, 2);
    cairo_restore(cr);
    setColor(cr, hex(0xB8C0CA));
    cairo_fill_preserve(cr);
    setColor(cr, edge);
    cairo_stroke(cr);
    // The case: a ring lit from the top left, over the edge of the disc.
    cairo_new_path(cr);
    cairo_arc(cr, CX, CY, RING_OUT - 0.75, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, CX, CY, RING_IN, 2 * M_PI, 0);
    cairo_pattern_t* g =
        cairo_pattern_create_linear(CX - RING_OUT, CY - RING_OUT, CX + RING_OUT, CY + RING_OUT);
    addColorStop(g, 0, hex(0xFFFFFF));
    addColorStop(g, 0.5, metal);
    addColorStop(g, 1, hex(0x9AA4B0));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, edge);
    cairo_arc(cr, CX, CY, RING_OUT - 0.75, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, CX, CY, RING_IN, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Twelve marks on the face, the quarters longer.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        const bool quarter = i % 3 == 0;
        const double r0 = quarter ? 38 : 42, r1 = 47;
        cairo_move_to(cr, CX + r0 * std::sin(a), CY - r0 * std::cos(a));
        cairo_line_to(cr, CX + r1 * std::sin(a), CY - r1 * std::cos(a));
        cairo_set_line_width(cr, quarter ? 4 : 2.5);
        setColor(cr, edge, 0.75);
        cairo_stroke(cr);
    }
    // Glass glint at the upper left.
    cairo_new_path(cr);
    cairo_arc(cr, CX, CY, RING_IN - 4, M_PI * 1.08, M_PI * 1.42);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    return s;
}

Surface drawTimerHand() {
    // Drawn pointing down and to the right: the widget turns it by 225 - 360 x fraction
    // degrees, so at the start of a decision (fraction 1, -135 degrees) it points up.
    Surface s = makeSurface(44, 44);
    Pen cr(s);
    cairo_translate(cr, HAND_PIVOT, HAND_PIVOT);
    cairo_rotate(cr, M_PI / 4);
    const double len = HAND_LENGTH - 3;
    const Rgb red = hex(0xD32F2F);
    cairo_move_to(cr, -5, -3);
    cairo_line_to(cr, len - 6, -1.6);
    cairo_line_to(cr, len, 0);
    cairo_line_to(cr, len - 6, 1.6);
    cairo_line_to(cr, -5, 3);
    cairo_close_path(cr);
    setColor(cr, darker(red, 0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, red);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, 5.2, 0, 2 * M_PI);
    setColor(cr, hex(0x2B3440));
    cairo_fill(cr);
    cairo_arc(cr, -1, -1, 2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    return s;
}

}  // namespace assets::art
