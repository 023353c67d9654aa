/*
 * Turns text into filled or outlined lettering, centred on an x position and standing on a
 * baseline. Both drawing methods start a fresh path, let path() select the font and append the
 * glyph outlines, then paint them. Measuring selects the font the same way on a scratch context,
 * and its result drives both the size fitting and the gradient's span.
 */
#include "art/Lettering.h"

#include <stdexcept>

#include "common/FontFace.h"

namespace assets::art {

struct Lettering::Impl {
    // Index 0 is Display and 1 is Body; the constructor's load order and select() must agree.
    FontFace faces[2];
};

const char* Lettering::displayFontPath() {
    return "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf";
}
const char* Lettering::bodyFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

Lettering::Lettering()
    : impl_(std::make_unique<Impl>(
          Impl{{loadFontFace(displayFontPath()), loadFontFace(bodyFontPath())}})) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
Lettering::~Lettering() = default;

void Lettering::select(cairo_t* cr, Face face, double size) const {
    cairo_set_font_face(cr, impl_->faces[face == Face::Display ? 0 : 1].get());
    cairo_set_font_size(cr, size);
    useExactOutlines(cr);
}

Lettering::Extent Lettering::measure(Face face, const std::string& text, double size) const {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    select(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // y_bearing is negative for ink above the baseline: -30 with height 38 gives ascent 30 and
    // descent 8.
    return {e.width, -e.y_bearing, e.height + e.y_bearing};
}

double Lettering::fit(Face face, const std::string& text, double maxWidth, double maxSize) const {
    const double w = measure(face, text, maxSize).width;
    // Treats width as proportional to size: 400 wide at size 60, with 300 allowed, gives 45.
    return w <= maxWidth ? maxSize : maxSize * maxWidth / w;
}

void Lettering::path(cairo_t* cr, Face face, const std::string& text, double size, double cx,
                     double y) const {
    select(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Subtracting x_bearing centres the ink itself, not the pen's starting point.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, y);
    cairo_text_path(cr, text.c_str());
}

void Lettering::draw(cairo_t* cr, Face face, const std::string& text, double size, double cx,
                     double y, const Style& style) const {
    cairo_save(cr);
    // cairo_save does not cover the path, so the caller's unfinished path is discarded here.
    cairo_new_path(cr);
    path(cr, face, text, size, cx, y);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (style.shadow > 0) {
        cairo_save(cr);
        cairo_translate(cr, style.shadow, style.shadow);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_stroke_preserve(cr);
        cairo_fill_preserve(cr);
        cairo_restore(cr);
    }
    setColor(cr, style.outline);
    cairo_set_line_width(cr, style.outlineWidth);
    // The fill painted next hides the stroke's inner half, so a width of 8 shows about 4 outside
    // the letters.
    cairo_stroke_preserve(cr);
    const Extent ex = measure(face, text, size);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - ex.ascent, 0, y + ex.descent);
    addColorStop(g, 0, style.top);
    addColorStop(g, 1, style.bottom);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void Lettering::plain(cairo_t* cr, Face face, const std::string& text, double size, double cx,
                      double y, Rgb color) const {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr, face, text, size, cx, y);
    setColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assets::art
