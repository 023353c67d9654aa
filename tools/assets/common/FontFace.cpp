#include "common/FontFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace assets {

namespace {

// cairo may keep a face in its caches after its last user lets go, so the FreeType face and
// library behind it are released by cairo itself, when it drops the face.
struct FreeTypeOwner {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};
const cairo_user_data_key_t OWNER_KEY{};

void release(void* data) {
    std::unique_ptr<FreeTypeOwner> owner(static_cast<FreeTypeOwner*>(data));
    if (owner->face) FT_Done_Face(owner->face);
    if (owner->library) FT_Done_FreeType(owner->library);
}

}  // namespace

FontFace loadFontFace(const std::string& path) {
    auto owner = std::make_unique<FreeTypeOwner>();
    if (FT_Init_FreeType(&owner->library) != 0) throw std::runtime_error("FreeType: cannot start");
    if (FT_New_Face(owner->library, path.c_str(), 0, &owner->face) != 0) {
        FT_Done_FreeType(owner->library);
        throw std::runtime_error("cannot open the font " + path);
    }
    FontFace face(cairo_ft_font_face_create_for_ft_face(owner->face, 0));
    if (cairo_font_face_set_user_data(face.get(), &OWNER_KEY, owner.get(), release) !=
        CAIRO_STATUS_SUCCESS) {
        FT_Done_Face(owner->face);
        FT_Done_FreeType(owner->library);
        throw std::runtime_error("cannot hold the font " + path);
    }
    owner.release();  // now cairo's, see release()
    return face;
}

void useExactOutlines(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace assets
