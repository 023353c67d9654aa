#include <cmath>
#include <cstdint>

#include "art/Noise.h"
#include "art/Pictures.h"
#include "common/Palette.h"

namespace assets::art {

namespace {

// The canvas is 640 wide; its visible height is 640 x height / width, 1494 on a 9:21 phone,
// the tallest shape made. The match lays the pitch at (0, 0), so it is exactly canvas-wide and
// tall enough for that. The light falls as it did on the 1280 units of a 1:2 device, so the
// part the drill stands on looks as before and the rows beyond go on darkening.
constexpr int FIELD_W = 640;
constexpr int FIELD_H = 1500;
constexpr int LIGHT_H = 1280;
constexpr int STRIPE = 80;

std::uint32_t pack(Rgb c) {
    auto ch = [](double v) {
        const long n = std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255);
        return static_cast<std::uint32_t>(n);
    };
    return 0xFF000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

}  // namespace

Surface drawField() {
    Surface s = makeSurface(FIELD_W, FIELD_H);
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    const Rgb light = hex(palette::GRASS_LIGHT), dark = hex(palette::GRASS_DARK);
    for (int y = 0; y < FIELD_H; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < FIELD_W; ++x) {
            // Stripes with a soft one-pixel edge, as the mower leaves them.
            const double band = static_cast<double>(y) / STRIPE;
            const double edge = std::fabs(band - std::round(band)) * STRIPE;
            double t = (static_cast<int>(band) % 2 == 0) ? 0 : 1;
            if (edge < 1.0) t = 0.5 + (t - 0.5) * edge;
            Rgb c = mix(light, dark, t);
            // Blades: fine grain, streaks along the mowing direction, broad patches.
            const double grain = valueNoise(x * 0.7, y * 0.7, 11) - 0.5;
            const double streak = valueNoise(x * 0.35, y * 0.04, 23) - 0.5;
            const double patch = valueNoise(x / 90.0, y / 90.0, 37) - 0.5;
            double k = 1 + 0.05 * grain + 0.045 * streak + 0.05 * patch;
            // Light from the top left.
            k *= 1.06 - 0.12 * (0.4 * x / FIELD_W + 0.6 * y / LIGHT_H);
            c = {c.r * k, c.g * k, c.b * k};
            row[x] = pack(c);
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

Surface drawMenuBackdrop() {
    Surface s = makeSurface(FIELD_W, FIELD_H);
    Pen cr(s);
    // Evening sky over the stands.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 560);
    addColorStop(sky, 0, hex(0x0B1E3F));
    addColorStop(sky, 1, hex(0x1F5E6E));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Floodlight glows and masts.
    for (const double lx : {90.0, 550.0}) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(lx, 150, 0, lx, 150, 260);
        addColorStop(glow, 0, hex(0xFFF6D0), 0.85);
        addColorStop(glow, 0.25, hex(0xFFF2B0), 0.25);
        addColorStop(glow, 1, hex(0xFFF2B0), 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        setColor(cr, hex(0x0A1426));
        cairo_rectangle(cr, lx - 4, 150, 8, 330);
        cairo_fill(cr);
        setColor(cr, hex(0xFFFBE8));
        roundedRect(cr, lx - 44, 120, 88, 46, 6);
        cairo_fill(cr);
    }
    // Stands: rows of a darker tone with spectators as dots.
    cairo_pattern_t* stand = cairo_pattern_create_linear(0, 400, 0, 600);
    addColorStop(stand, 0, hex(0x16263F));
    addColorStop(stand, 1, hex(0x243A5A));
    cairo_set_source(cr, stand);
    cairo_rectangle(cr, 0, 420, FIELD_W, 200);
    cairo_fill(cr);
    cairo_pattern_destroy(stand);
    Noise noise(7);
    const std::uint32_t crowd[] = {0xE94B3C, 0xF2F2F2, 0x3B7DD8, 0xF5C519, 0x9AA8BC};
    for (int row = 0; row < 9; ++row) {
        for (int i = 0; i < 70; ++i) {
            const double x = i * 9.3 + noise.range(0, 6) + (row % 2) * 4;
            const double y = 430 + row * 20 + noise.range(0, 4);
            setColor(cr, hex(crowd[noise.next() % 5]), 0.85);
            cairo_arc(cr, x, y, 3.2, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    // Advertising boards.
    setColor(cr, hex(0x0E7C86));
    cairo_rectangle(cr, 0, 612, FIELD_W, 22);
    cairo_fill(cr);
    // The pitch in perspective: stripes narrowing towards the stands.
    const Rgb light = hex(palette::GRASS_LIGHT), dark = hex(palette::GRASS_DARK);
    const double top = 634;
    double y = top;
    for (int i = 0; y < FIELD_H; ++i) {
        const double h = 14 + i * 9.0;
        setColor(cr, i % 2 == 0 ? light : dark);
        cairo_rectangle(cr, 0, y, FIELD_W, h + 1);
        cairo_fill(cr);
        y += h;
    }
    // Touchline and the arc of the centre circle, in perspective.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 0, 660);
    cairo_line_to(cr, FIELD_W, 660);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 320, 1000);
    cairo_scale(cr, 1, 0.45);
    cairo_arc(cr, 0, 0, 230, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 1000);
    cairo_line_to(cr, FIELD_W, 1000);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Light from the top left across everything.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, FIELD_W, LIGHT_H);
    cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.06);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.18);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    return s;
}

}  // namespace assets::art
