#include <cmath>

#include "art/Noise.h"
#include "art/Pictures.h"
#include "common/Palette.h"

namespace assets::art {

namespace {

using Face = Lettering::Face;

// The start title sits at y 40 above the first button (its top at 270).
constexpr int TITLE_W = 600, TITLE_H = 220;
// Screen titles: the game-over texts are laid 10 left of its header in a 520 box centred on
// the canvas, so that header is 500 wide; the others match it. 120 high fits above the
// pages (at 220) and the missions arrow (at 225).
constexpr int HEADER_W = 500, HEADER_H = 120;
// The new-best picture stands at y 250 with the results below it after it fades.
constexpr int CONGRATS_W = 460, CONGRATS_H = 300;

Lettering::Style goldStyle(double outline) {
    return {lighter(hex(palette::GOLD), 0.55), hex(0xF0A800), hex(palette::UI_OUTLINE), outline,
            outline * 0.6};
}

Lettering::Style whiteStyle(double outline) {
    return {hex(0xFFFFFF), hex(0xD9ECCB), hex(palette::UI_OUTLINE), outline, outline * 0.55};
}

void rays(cairo_t* cr, double cx, double cy, double r, int count, Rgb color, double alpha) {
    for (int i = 0; i < count; ++i) {
        const double a0 = i * 2 * M_PI / count, a1 = a0 + M_PI / count;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addColorStop(g, 0, color, alpha);
    addColorStop(g, 1, color, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace

Surface drawTitle(const Lettering& type) {
    Surface s = makeSurface(TITLE_W, TITLE_H);
    Pen cr(s);
    const std::string name = "TAMSINOR";
    const double size = type.fit(Face::Display, name, TITLE_W - 50, 150);
    type.draw(cr, Face::Display, name, size, TITLE_W / 2.0, 134, goldStyle(14));
    // A ribbon under the name.
    const std::string tag = "PASSING DECISION TRAINING";
    const double tagSize = type.fit(Face::Body, tag, 380, 24);
    const double tw = type.measure(Face::Body, tag, tagSize).width + 56;
    roundedRect(cr, (TITLE_W - tw) / 2, 160, tw, 40, 20);
    softShadow(cr, 2, 3, 3, 0.3);
    setColor(cr, hex(palette::UI_OUTLINE));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(palette::UI_GREEN_BRIGHT));
    cairo_fill(cr);
    type.plain(cr, Face::Body, tag, tagSize, TITLE_W / 2.0, 189, hex(0xFFFFFF));
    return s;
}

Surface drawHeader(const Lettering& type, const std::string& text) {
    Surface s = makeSurface(HEADER_W, HEADER_H);
    Pen cr(s);
    const double size = type.fit(Face::Display, text, HEADER_W - 36, 96);
    // Caps centred in the picture.
    const auto ex = type.measure(Face::Display, text, size);
    const double baseline = (HEADER_H + ex.ascent) / 2 - 2;
    type.draw(cr, Face::Display, text, size, HEADER_W / 2.0, baseline, whiteStyle(12));
    return s;
}

Surface drawCongratulations(const Lettering& type) {
    Surface s = makeSurface(CONGRATS_W, CONGRATS_H);
    Pen cr(s);
    const double cx = CONGRATS_W / 2.0, cy = 112;
    rays(cr, cx, cy, 150, 16, hex(0xFFF3B0), 0.85);
    // A gold star, lit from the upper left.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    starPath(cr, cx, cy + 4, 86, 40, 5);
    softShadow(cr, 3, 5, 5, 0.35);
    setColor(cr, hex(palette::UI_OUTLINE));
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - 70, cy - 80, cx + 70, cy + 80);
    addColorStop(g, 0, hex(0xFFF6B5));
    addColorStop(g, 0.45, hex(palette::GOLD));
    addColorStop(g, 1, hex(0xE08E00));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    starPath(cr, cx, cy + 4, 56, 26, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    // Sparkles around it.
    Noise noise(42);
    for (int i = 0; i < 9; ++i) {
        const double a = noise.range(0, 2 * M_PI), r = noise.range(100, 140);
        const double sx = cx + r * std::cos(a), sy = cy + 0.75 * r * std::sin(a);
        if (sy > 200) continue;
        starPath(cr, sx, sy, noise.range(6, 11), 2.5, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
    }
    const std::string line1 = "NEW BEST", line2 = "SCORE!";
    const double size = type.fit(Face::Display, line1 + " " + line2, CONGRATS_W - 30, 64);
    type.draw(cr, Face::Display, line1 + " " + line2, size, cx, 270, goldStyle(10));
    return s;
}

}  // namespace assets::art
