#include <cmath>

#include "art/Pictures.h"
#include "common/Palette.h"

namespace assets::art {

namespace {

// Four tabs of 148 stand 8 apart across 616 units; 60 high leaves their labels at 20 points.
constexpr int TAB_W = 148, TAB_H = 60;
// The chart's pictures are white, tinted by the screen. A line is the bar across the
// middle of its picture, CHART_LINE_CORE high, with soft rows above and below so that a
// rotated bar keeps smooth edges; the transparent rows keep neighbours in the atlas out.
constexpr int LINE_W = 32, LINE_H = 16;
constexpr int DOT = 32;
constexpr int STAR = 48;

}  // namespace

Surface drawTab(TabLook look) {
    Surface s = makeSurface(TAB_W, TAB_H);
    Pen cr(s);
    struct Colours {
        Rgb top, bottom, border;
    };
    const Colours c = [&] {
        switch (look) {
            case TabLook::Pressed:
                return Colours{hex(palette::UI_GREEN_BRIGHT), hex(palette::UI_GREEN),
                               hex(0x24501A)};
            case TabLook::Chosen:
                return Colours{lighter(hex(palette::GOLD), 0.45), hex(palette::GOLD),
                               hex(0x6B4A00)};
            case TabLook::Normal:
                break;
        }
        return Colours{hex(0xFFFFFF), hex(0xDCEFCF), hex(palette::UI_GREEN)};
    }();
    roundedRect(cr, 3, 6, TAB_W - 6, TAB_H - 8, 16);
    softShadow(cr, 1, 1.5, 2, 0.3);
    setColor(cr, darker(c.border, 0.2));
    cairo_fill(cr);
    roundedRect(cr, 3, 2, TAB_W - 6, TAB_H - 10, 16);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 2, 0, TAB_H - 8);
    addColorStop(g, 0, c.top);
    addColorStop(g, 1, c.bottom);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, c.border);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return s;
}

Surface drawChartLine() {
    Surface s = makeSurface(LINE_W, LINE_H);
    Pen cr(s);
    // Rows 3 and 12 half covered, 4 to 11 whole: a bar of CHART_LINE_CORE with soft edges.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_rectangle(cr, 0, 3, LINE_W, 1);
    cairo_rectangle(cr, 0, 12, LINE_W, 1);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_rectangle(cr, 0, 4, LINE_W, CHART_LINE_CORE);
    cairo_fill(cr);
    return s;
}

Surface drawChartDot() {
    Surface s = makeSurface(DOT, DOT);
    Pen cr(s);
    cairo_arc(cr, DOT / 2.0, DOT / 2.0, DOT / 2.0 - 3, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    return s;
}

Surface drawChartStar() {
    Surface s = makeSurface(STAR, STAR);
    Pen cr(s);
    starPath(cr, STAR / 2.0, STAR / 2.0 + 1, STAR / 2.0 - 3, STAR / 4.6, 5);
    setColor(cr, lighter(hex(palette::GOLD), 0.2));
    cairo_fill_preserve(cr);
    setColor(cr, hex(palette::UI_OUTLINE));
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return s;
}

}  // namespace assets::art
