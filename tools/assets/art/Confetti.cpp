#include <cmath>

#include "art/Pictures.h"

namespace assets::art {

namespace {

// A paper turns about its frame's point (10, 10): 20 x 20 frames keep it centred. Each
// style tumbles once through its 24 frames (0.8 s at 30 per second), so any start frame
// from 0 to 17 plays on seamlessly.
constexpr int SIZE = 20;

enum class Shape { Strip, Square, Disc, Ribbon, Triangle, Star, Ring };

struct Style {
    std::uint32_t color;
    Shape shape;
    double axis;  // direction of the tumbling axis in the paper's plane, radians
    double tilt;  // how the shape lies on that axis
};

constexpr Style STYLES[PAPER_STYLES] = {
    {0xE53935, Shape::Strip, 0.0, 0.3},  {0xFFD21F, Shape::Strip, 0.9, -0.2},
    {0x1E88E5, Shape::Square, 0.4, 0.5}, {0x43A047, Shape::Disc, 1.3, 0.0},
    {0xEC407A, Shape::Ribbon, 0.2, 0.6}, {0xFF8F00, Shape::Triangle, 2.0, 0.2},
    {0x8E24AA, Shape::Star, 0.7, 0.0},   {0xF5F5F5, Shape::Strip, 1.6, 0.8},
    {0x00BCD4, Shape::Ring, 0.5, 0.0},
};

void shapePath(cairo_t* cr, Shape shape) {
    switch (shape) {
        case Shape::Strip:
            roundedRect(cr, -7, -4, 14, 8, 1);
            break;
        case Shape::Square:
            roundedRect(cr, -5.5, -5.5, 11, 11, 1);
            break;
        case Shape::Disc:
            cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
            break;
        case Shape::Ribbon:
            cairo_move_to(cr, -8, -2);
            cairo_curve_to(cr, -4, -6, 0, 2, 8, -2.5);
            cairo_line_to(cr, 8, 1.5);
            cairo_curve_to(cr, 0, 6, -4, -2, -8, 2);
            cairo_close_path(cr);
            break;
        case Shape::Triangle:
            starPath(cr, 0, 1, 7.5, 0, 3);
            break;
        case Shape::Star:
            starPath(cr, 0, 0.5, 7.5, 3.4, 5);
            break;
        case Shape::Ring:
            cairo_arc(cr, 0, 0, 6.5, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 0, 0, 3.2, 2 * M_PI, 0);
            break;
    }
}

}  // namespace

std::vector<Surface> drawPaperFrames(int style) {
    const Style& st = STYLES[style];
    std::vector<Surface> frames;
    for (int f = 0; f < PAPER_FRAMES; ++f) {
        const double phase = 2 * M_PI * f / PAPER_FRAMES;
        const double c = std::cos(phase);
        Surface s = makeSurface(SIZE, SIZE);
        Pen cr(s);
        cairo_translate(cr, SIZE / 2.0, SIZE / 2.0);
        // Tumbling: squash across the axis; the shape wobbles a little in its plane.
        cairo_rotate(cr, st.axis);
        cairo_scale(cr, 1, std::fmax(std::fabs(c), 0.12));
        cairo_rotate(cr, -st.axis + st.tilt + 0.25 * std::sin(phase));
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        shapePath(cr, st.shape);
        // Facing the light (from the upper left) it is bright; turned away, the back is darker.
        const Rgb base = hex(st.color);
        const double light = 0.55 + 0.45 * std::fabs(c);
        Rgb col = c >= 0 ? base : darker(base, 0.18);
        col = {col.r * light, col.g * light, col.b * light};
        if (c > 0.85) col = lighter(col, (c - 0.85) * 2);
        setColor(cr, col);
        cairo_fill_preserve(cr);
        setColor(cr, darker(base, 0.45), 0.6);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        frames.push_back(std::move(s));
    }
    return frames;
}

}  // namespace assets::art
