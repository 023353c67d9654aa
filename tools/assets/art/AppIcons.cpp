// The program's icon: a ball on its yellow spot inside the drill's four cones, on mown
// grass. Drawn on a 512 grid and scaled, so every size is sharp; below 48 pixels the cones
// and lines would be specks, so small icons show the ball alone, larger.
#include <cmath>
#include <stdexcept>
#include <string>

#include "art/ImageFiles.h"
#include "art/Pictures.h"
#include "common/Generators.h"
#include "common/Palette.h"

namespace assets::art {

namespace {

constexpr double GRID = 512;
// The rounded icon leaves a margin for its shadow, as desktop icon themes do.
constexpr double INSET = 24, CORNER = 96;
// A maskable icon may be cut to a circle of 0.4 x its size: everything drawn fits inside.
constexpr double MASKABLE_SCALE = 0.82;
constexpr int DETAIL_FROM = 48;

void grass(cairo_t* cr, double x0, double y0, double side, int stripes) {
    const Rgb light = hex(palette::GRASS_LIGHT), dark = hex(palette::GRASS_DARK);
    const double h = side / stripes;
    for (int i = 0; i < stripes; ++i) {
        setColor(cr, i % 2 == 0 ? light : dark);
        cairo_rectangle(cr, x0, y0 + i * h, side, h + 0.5);
        cairo_fill(cr);
    }
    // Light from the top left, as on the pitch.
    cairo_pattern_t* shade = cairo_pattern_create_linear(x0, y0, x0 + side, y0 + side);
    cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.16);
    cairo_set_source(cr, shade);
    cairo_rectangle(cr, x0, y0, side, side);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

// A training cone seen from the front, its foot centred at (x, y).
void cone(cairo_t* cr, double x, double y) {
    const Rgb orange = hex(0xFF6A13);
    cairo_save(cr);
    cairo_translate(cr, x + 4, y);
    cairo_scale(cr, 1, 0.35);
    cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    cairo_move_to(cr, x - 4, y - 56);
    cairo_line_to(cr, x + 4, y - 56);
    cairo_line_to(cr, x + 22, y - 4);
    cairo_curve_to(cr, x + 10, y + 3, x - 10, y + 3, x - 22, y - 4);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(x - 22, 0, x + 22, 0);
    addColorStop(body, 0, lighter(orange, 0.3));
    addColorStop(body, 0.5, orange);
    addColorStop(body, 1, darker(orange, 0.3));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    setColor(cr, darker(orange, 0.55));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The white band.
    cairo_move_to(cr, x - 11.5, y - 32);
    cairo_line_to(cr, x + 11.5, y - 32);
    cairo_line_to(cr, x + 15, y - 22);
    cairo_line_to(cr, x - 15, y - 22);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// The ball in the middle, with its shadow and the yellow spot it is passed to.
void ballOnSpot(cairo_t* cr, double cx, double cy, double diameter, double scale) {
    const double r = diameter / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy + r * 0.86);
    cairo_scale(cr, 1, 0.34);
    cairo_arc(cr, 0, 0, r * 1.25, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, hex(palette::MARKER));
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + r * 0.18, cy + r * 0.9);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, r * 0.95, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    // The ball is rendered at its final pixel size, not scaled as a picture.
    const int pixels = std::max(4, static_cast<int>(std::lround(diameter * scale)));
    const Surface ball = drawFootball(pixels);
    cairo_save(cr);
    cairo_translate(cr, cx - r, cy - r);
    cairo_scale(cr, diameter / pixels, diameter / pixels);
    cairo_set_source_surface(cr, ball.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Everything inside the tile, on the 512 grid.
void content(cairo_t* cr, double scale, bool detailed) {
    constexpr double C = GRID / 2;
    if (!detailed) {
        ballOnSpot(cr, C, C - 22, 300, scale);
        return;
    }
    // The drill square, chalked, with a cone at each corner.
    constexpr double HALF = 132;
    cairo_rectangle(cr, C - HALF, C - HALF + 16, 2 * HALF, 2 * HALF);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    for (const double dy : {-HALF, HALF})
        for (const double dx : {-HALF, HALF}) cone(cr, C + dx, C + dy + 34);
    ballOnSpot(cr, C, C - 2, 150, scale);
}

Surface draw(int size, AppIconStyle style) {
    Surface s = makeSurface(size, size);
    Pen cr(s);
    const double scale = size / GRID;
    cairo_scale(cr, scale, scale);
    const bool detailed = size >= DETAIL_FROM;
    if (style == AppIconStyle::Rounded) {
        roundedRect(cr, INSET, INSET, GRID - 2 * INSET, GRID - 2 * INSET, CORNER);
        softShadow(cr, 0, 6, 10, 0.35);
        cairo_save(cr);
        cairo_clip(cr);
        grass(cr, INSET, INSET, GRID - 2 * INSET, detailed ? 6 : 4);
        const double k = (GRID - 2 * INSET) / GRID;
        cairo_translate(cr, INSET, INSET);
        cairo_scale(cr, k, k);
        content(cr, scale * k, detailed);
        cairo_restore(cr);
        roundedRect(cr, INSET, INSET, GRID - 2 * INSET, GRID - 2 * INSET, CORNER);
        setColor(cr, hex(palette::UI_OUTLINE), 0.55);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        return s;
    }
    grass(cr, 0, 0, GRID, detailed ? 6 : 4);
    const double k = style == AppIconStyle::Maskable ? MASKABLE_SCALE : 1.0;
    cairo_translate(cr, GRID * (1 - k) / 2, GRID * (1 - k) / 2);
    cairo_scale(cr, k, k);
    content(cr, scale * k, detailed);
    return s;
}

}  // namespace

Surface drawAppIcon(int size, AppIconStyle style) {
    if (size < 8) throw std::invalid_argument("an icon of " + std::to_string(size) + " pixels");
    return draw(size, style);
}

}  // namespace assets::art

namespace assets {

namespace {

// The desktop's icon theme sizes.
constexpr int HICOLOR_SIZES[] = {16, 24, 32, 48, 64, 128, 256, 512};

void write(const art::Surface& s, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    art::writePng(s, path);
}

}  // namespace

void generateIcons(const Output& out) {
    using art::AppIconStyle;
    for (const int size : HICOLOR_SIZES) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        write(art::drawAppIcon(size, AppIconStyle::Rounded),
              out.icons / "hicolor" / dir / "apps" / "tamsinor.png");
    }
    // The web app's manifest and page: plain icons, maskable ones that a phone may cut to
    // its own shape, the home-screen icon iOS rounds itself, and the tab's icon.
    const struct {
        const char* name;
        int size;
        AppIconStyle style;
    } web[] = {{"icon-192.png", 192, AppIconStyle::Rounded},
               {"icon-512.png", 512, AppIconStyle::Rounded},
               {"maskable-192.png", 192, AppIconStyle::Maskable},
               {"maskable-512.png", 512, AppIconStyle::Maskable},
               {"apple-touch-icon.png", 180, AppIconStyle::FullBleed},
               {"favicon-32.png", 32, AppIconStyle::Rounded}};
    for (const auto& w : web) write(art::drawAppIcon(w.size, w.style), out.icons / "web" / w.name);
    out.report.addTexture("appIcon", art::drawAppIcon(256, AppIconStyle::Rounded).get());
    out.report.addTexture("appIconMaskable", art::drawAppIcon(192, AppIconStyle::Maskable).get());
}

}  // namespace assets
