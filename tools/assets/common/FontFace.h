#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace assets {

struct FontFaceDeleter {
    void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};
using FontFace = std::unique_ptr<cairo_font_face_t, FontFaceDeleter>;

// A cairo face straight from a font file, through FreeType alone: no system font matching,
// so what is drawn does not depend on the fonts installed. Throws when the file cannot be
// read.
FontFace loadFontFace(const std::string& path);

// Unhinted outlines with grey antialiasing, as designed at any size.
void useExactOutlines(cairo_t* cr);

}  // namespace assets
