#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "art/Canvas.h"

namespace assets::art {

// The two faces the art is lettered in, loaded straight from their files (not through the
// system's font matching, so the pictures do not depend on what else is installed).
class Lettering {
  public:
    enum class Face { Display, Body };  // League Spartan Black, DejaVu Sans Bold

    Lettering();
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    static const char* displayFontPath();
    static const char* bodyFontPath();

    struct Extent {
        double width, ascent, descent;  // of the ink, from the baseline
    };
    Extent measure(Face face, const std::string& text, double size) const;
    // The largest size (at most maxSize) at which text fits maxWidth.
    double fit(Face face, const std::string& text, double maxWidth, double maxSize) const;

    // Selects face and size on cr and adds the text's outline to the path, centred on cx
    // with its baseline at y.
    void path(cairo_t* cr, Face face, const std::string& text, double size, double cx,
              double y) const;

    struct Style {
        Rgb top, bottom;  // fill, a vertical gradient over the letters' height
        Rgb outline;
        double outlineWidth;  // total width of the outline stroke
        double shadow = 0;    // offset of a drop shadow down-right, 0 for none
    };
    // Outlined lettering centred on cx with its baseline at y.
    void draw(cairo_t* cr, Face face, const std::string& text, double size, double cx, double y,
              const Style& style) const;
    // Plain filled text centred on cx with its baseline at y.
    void plain(cairo_t* cr, Face face, const std::string& text, double size, double cx, double y,
               Rgb color) const;

  private:
    void select(cairo_t* cr, Face face, double size) const;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace assets::art
