#include "art/Lettering.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <stdexcept>

namespace assets::art {

struct Lettering::Impl {
    FT_Library library = nullptr;
    cairo_font_face_t* faces[2] = {nullptr, nullptr};
    cairo_font_options_t* options = nullptr;
};

namespace {

// cairo may keep a face in its caches after we let go of it, so each FreeType face (and a
// reference to the library) is released by cairo itself when it drops the face.
struct FaceOwner {
    FT_Library library;
    FT_Face face;
};
const cairo_user_data_key_t FACE_OWNER_KEY{};

void releaseFace(void* data) {
    auto* owner = static_cast<FaceOwner*>(data);
    FT_Done_Face(owner->face);
    FT_Done_Library(owner->library);
    delete owner;
}

}  // namespace

const char* Lettering::displayFontPath() {
    return "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf";
}
const char* Lettering::bodyFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

Lettering::Lettering() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType: cannot start");
    const char* paths[2] = {displayFontPath(), bodyFontPath()};
    for (int i = 0; i < 2; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(impl_->library, paths[i], 0, &face) != 0)
            throw std::runtime_error(std::string("cannot open the font ") + paths[i] +
                                     " (packages fonts-league-spartan, fonts-dejavu-core)");
        impl_->faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
        FT_Reference_Library(impl_->library);
        cairo_font_face_set_user_data(impl_->faces[i], &FACE_OWNER_KEY,
                                      new FaceOwner{impl_->library, face}, releaseFace);
    }
    // Outlines exactly as designed: no hinting, no subpixel tricks.
    impl_->options = cairo_font_options_create();
    cairo_font_options_set_hint_style(impl_->options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(impl_->options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(impl_->options, CAIRO_ANTIALIAS_GRAY);
}

Lettering::~Lettering() {
    cairo_font_options_destroy(impl_->options);
    for (auto* face : impl_->faces)
        if (face) cairo_font_face_destroy(face);
    FT_Done_Library(impl_->library);
}

void Lettering::select(cairo_t* cr, Face face, double size) const {
    cairo_set_font_face(cr, impl_->faces[face == Face::Display ? 0 : 1]);
    cairo_set_font_size(cr, size);
    cairo_set_font_options(cr, impl_->options);
}

Lettering::Extent Lettering::measure(Face face, const std::string& text, double size) const {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    select(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return {e.width, -e.y_bearing, e.height + e.y_bearing};
}

double Lettering::fit(Face face, const std::string& text, double maxWidth, double maxSize) const {
    const double w = measure(face, text, maxSize).width;
    return w <= maxWidth ? maxSize : maxSize * maxWidth / w;
}

void Lettering::path(cairo_t* cr, Face face, const std::string& text, double size, double cx,
                     double y) const {
    select(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, y);
    cairo_text_path(cr, text.c_str());
}

void Lettering::draw(cairo_t* cr, Face face, const std::string& text, double size, double cx,
                     double y, const Style& style) const {
    cairo_save(cr);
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
