#include <cmath>

#include "art/Pictures.h"
#include "common/Palette.h"

namespace assets::art {

namespace {

// Menu buttons stand 114 units apart (104 on the game-over overlay) and are parked at
// x -310: 420 x 104 leaves room for "5v2 Beginner" and a best score at 32 and 24 points.
// The label box is the texture shifted 10 down, so the caps centre on y 62: the face sits
// low in the texture, with its lip below it.
constexpr int BUTTON_W = 420, BUTTON_H = 104;
// The drill buttons' strip is the button inset 10 on each side and 20 taller.
constexpr int STRIP_W = BUTTON_W - 20, STRIP_H = BUTTON_H + 20;
// Back and sound buttons, shown at 0.7: about 67 units.
constexpr int ROUND = 96;

struct Look {
    Rgb faceTop, faceBottom, border, lip, icon;
    double drop;  // how far the face is pushed down
};

Look lookOf(bool pressed) {
    if (pressed)
        return {hex(palette::UI_GREEN_BRIGHT),
                hex(palette::UI_GREEN),
                hex(0x24501A),
                hex(0x1D4213),
                hex(0xFFFFFF),
                4};
    return {hex(0xFFFFFF), hex(0xDCEFCF),          hex(palette::UI_GREEN),
            hex(0x2C5E16), hex(palette::UI_GREEN), 0};
}

void speaker(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 22, cy - 8);
    cairo_line_to(cr, cx - 12, cy - 8);
    cairo_line_to(cr, cx + 1, cy - 20);
    cairo_line_to(cr, cx + 1, cy + 20);
    cairo_line_to(cr, cx - 12, cy + 8);
    cairo_line_to(cr, cx - 22, cy + 8);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A cog of eight teeth with a hole through its hub: the settings.
void gear(cairo_t* cr, double cx, double cy) {
    constexpr int kTeeth = 8;
    constexpr double kOuter = 23, kInner = 16, kHole = 7;
    const double tooth = M_PI / kTeeth;  // half a tooth's pitch
    for (int i = 0; i < kTeeth; ++i) {
        const double a = i * 2 * tooth;
        // The tooth's top is a little narrower than its root.
        const double corners[4][2] = {{a - tooth * 0.55, kInner},
                                      {a - tooth * 0.38, kOuter},
                                      {a + tooth * 0.38, kOuter},
                                      {a + tooth * 0.55, kInner}};
        for (const auto& c : corners) {
            const double x = cx + c[1] * std::cos(c[0]), y = cy + c[1] * std::sin(c[0]);
            if (i == 0 && &c == &corners[0]) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_arc(cr, cx, cy, kInner, a + tooth * 0.55, a + 2 * tooth - tooth * 0.55);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, kHole, 2 * M_PI, 0);
    cairo_fill(cr);
}

void icon(cairo_t* cr, Icon which, double cx, double cy) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (which) {
        case Icon::Back: {
            // A return arrow: a hook over the top, its head pointing left.
            cairo_set_line_width(cr, 8);
            cairo_move_to(cr, cx - 8, cy - 10);
            cairo_line_to(cr, cx + 6, cy - 10);
            cairo_arc(cr, cx + 6, cy + 4, 14, -M_PI / 2, M_PI / 2);
            cairo_line_to(cr, cx - 12, cy + 18);
            cairo_stroke(cr);
            cairo_move_to(cr, cx - 24, cy - 10);
            cairo_line_to(cr, cx - 8, cy - 23);
            cairo_line_to(cr, cx - 8, cy + 3);
            cairo_close_path(cr);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        }
        case Icon::SoundOn:
            speaker(cr, cx - 2, cy);
            cairo_set_line_width(cr, 5);
            for (int i = 0; i < 2; ++i) {
                cairo_new_path(cr);
                cairo_arc(cr, cx + 1, cy, 10 + i * 9, -M_PI / 4, M_PI / 4);
                cairo_stroke(cr);
            }
            break;
        case Icon::SoundOff:
            speaker(cr, cx - 4, cy);
            cairo_set_line_width(cr, 5.5);
            cairo_move_to(cr, cx + 6, cy - 9);
            cairo_line_to(cr, cx + 22, cy + 9);
            cairo_move_to(cr, cx + 22, cy - 9);
            cairo_line_to(cr, cx + 6, cy + 9);
            cairo_stroke(cr);
            break;
        case Icon::Gear:
            gear(cr, cx, cy);
            break;
    }
}

// The lip below a button's face, on the current path: shadowed only while raised.
void paintLip(cairo_t* cr, const Look& look, bool pressed) {
    if (!pressed) softShadow(cr, 1, 1.5, 2, 0.3);
    setColor(cr, look.lip);
    cairo_fill(cr);
}

// A button's face on the current path, from top to bottom: the look's gradient and border.
void paintFace(cairo_t* cr, const Look& look, double top, double bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    addColorStop(g, 0, look.faceTop);
    addColorStop(g, 1, look.faceBottom);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, look.border);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

}  // namespace

Surface drawMenuButton(bool pressed) {
    const Look look = lookOf(pressed);
    Surface s = makeSurface(BUTTON_W, BUTTON_H);
    Pen cr(s);
    const double x = 6, w = BUTTON_W - 12, r = 28;
    const double faceTop = 18 + look.drop, faceH = 78;
    // Lip and shadow below the face.
    roundedRect(cr, x, 24, w, 78, r);
    paintLip(cr, look, pressed);
    roundedRect(cr, x, faceTop, w, faceH, r);
    paintFace(cr, look, faceTop, faceTop + faceH);
    if (pressed) {
        // Pushed in: the top edge falls into shadow.
        roundedRect(cr, x + 3, faceTop + 3, w - 6, 14, r - 4);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
        cairo_fill(cr);
    } else {
        // Gloss along the top, light coming from the upper left.
        roundedRect(cr, x + 10, faceTop + 6, w * 0.55, 12, 6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    }
    return s;
}

Surface drawRoundButton(Icon which, bool pressed) {
    const Look look = lookOf(pressed);
    Surface s = makeSurface(ROUND, ROUND);
    Pen cr(s);
    const double cx = ROUND / 2.0, r = 40;
    const double cy = 44 + look.drop * 0.75;
    cairo_arc(cr, cx, 50, r, 0, 2 * M_PI);
    paintLip(cr, look, pressed);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    paintFace(cr, look, cy - r, cy + r);
    if (!pressed) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r - 8, M_PI * 1.1, M_PI * 1.45);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    setColor(cr, look.icon);
    icon(cr, which, cx, cy);
    return s;
}

Surface drawMenuStrip() {
    Surface s = makeSurface(STRIP_W, STRIP_H);
    Pen cr(s);
    roundedRect(cr, 0.5, 0.5, STRIP_W - 1, STRIP_H - 1, 20);
    cairo_set_source_rgba(cr, 0.02, 0.12, 0.05, 0.5);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return s;
}

}  // namespace assets::art
