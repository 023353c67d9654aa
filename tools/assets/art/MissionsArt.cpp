#include <cmath>

#include "art/Pictures.h"
#include "common/Palette.h"

namespace assets::art {

namespace {

// Rows stand 75 apart in a 520-wide window: the background is 520 x 70. The title (teal,
// centred 20 down) sits on a white band, the line (white, centred 47 down) on a teal one,
// and the cup at (10, 0) on the badge at the left.
constexpr int ROW_W = 520, ROW_H = 70;
constexpr double BAND = 36;
constexpr int CUP_W = 70, CUP_H = 66;
// The arrows stand at y 225 above the list (window from 290) and, mirrored, at y 793
// below it (window to 728): 56 high leaves a gap to the window either way.
constexpr int ARROW_W = 96, ARROW_H = 56;

}  // namespace

Surface drawMissionRow() {
    Surface s = makeSurface(ROW_W, ROW_H);
    Pen cr(s);
    const Rgb teal = hex(0x0E8AA6);
    roundedRect(cr, 1, 1, ROW_W - 2, ROW_H - 3, 14);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    setColor(cr, teal);
    cairo_fill(cr);
    cairo_pattern_t* top = cairo_pattern_create_linear(0, 0, 0, BAND);
    addColorStop(top, 0, hex(0xFFFFFF));
    addColorStop(top, 1, hex(0xE7F4F7));
    cairo_set_source(cr, top);
    cairo_rectangle(cr, 0, 0, ROW_W, BAND);
    cairo_fill(cr);
    cairo_pattern_destroy(top);
    // Badge behind the cup.
    setColor(cr, darker(teal, 0.35));
    cairo_rectangle(cr, 0, 0, 84, ROW_H);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_arc(cr, 45, 33, 25, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_set_line_width(cr, 3);
    const double dash[] = {5, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    roundedRect(cr, 1, 1, ROW_W - 2, ROW_H - 3, 14);
    setColor(cr, hex(0x064654));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return s;
}

Surface drawCup() {
    Surface s = makeSurface(CUP_W, CUP_H);
    Pen cr(s);
    const Rgb gold = hex(palette::GOLD), edge = hex(0x6B4A00);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.5);
    // Handles.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        const double from = side < 0 ? M_PI * 0.5 : -M_PI * 0.5;
        cairo_arc(cr, 35 + side * 20, 22, 10, from, from + M_PI);
        setColor(cr, edge);
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        setColor(cr, gold);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    // Bowl, stem and base.
    cairo_move_to(cr, 15, 8);
    cairo_line_to(cr, 55, 8);
    cairo_curve_to(cr, 55, 32, 46, 40, 38, 42);
    cairo_line_to(cr, 38, 50);
    cairo_line_to(cr, 48, 55);
    cairo_line_to(cr, 48, 61);
    cairo_line_to(cr, 22, 61);
    cairo_line_to(cr, 22, 55);
    cairo_line_to(cr, 32, 50);
    cairo_line_to(cr, 32, 42);
    cairo_curve_to(cr, 24, 40, 15, 32, 15, 8);
    cairo_close_path(cr);
    softShadow(cr, 1.5, 2, 2, 0.35);
    setColor(cr, edge);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(15, 0, 55, 0);
    addColorStop(g, 0, hex(0xFFF4B0));
    addColorStop(g, 0.4, gold);
    addColorStop(g, 1, hex(0xD08A00));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Rim and a star on the bowl.
    cairo_rectangle(cr, 13, 5, 44, 5);
    setColor(cr, lighter(gold, 0.4));
    cairo_fill_preserve(cr);
    setColor(cr, edge);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    starPath(cr, 35, 23, 9, 4, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
    return s;
}

Surface drawScrollArrow() {
    // Points up; the lower one is this mirrored.
    Surface s = makeSurface(ARROW_W, ARROW_H);
    Pen cr(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, ARROW_W / 2.0, 8);
    cairo_line_to(cr, ARROW_W - 10, ARROW_H - 12);
    cairo_line_to(cr, ARROW_W / 2.0, ARROW_H - 24);
    cairo_line_to(cr, 10, ARROW_H - 12);
    cairo_close_path(cr);
    softShadow(cr, 1.5, 2.5, 2, 0.3);
    setColor(cr, hex(palette::UI_OUTLINE));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, ARROW_H - 12);
    addColorStop(g, 0, hex(0xFFFFFF));
    addColorStop(g, 1, hex(0xCFE8BE));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return s;
}

}  // namespace assets::art
