#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

namespace assets::art {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A transparent ARGB32 picture of w x h pixels.
Surface makeSurface(int w, int h);

// A cairo context on a surface for the length of a scope.
class Pen {
  public:
    explicit Pen(const Surface& s);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;
    operator cairo_t*() const { return cr_; }

  private:
    cairo_t* cr_;
};

struct Rgb {
    double r, g, b;
};
// 0xRRGGBB.
constexpr Rgb hex(std::uint32_t c) {
    return {((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);  // towards white
Rgb darker(Rgb c, double t);   // towards black

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void addColorStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Regular polygon or star path centred at (cx, cy), first point straight up.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);

// Soft shadow of the current path: filled several times, growing and fading, offset down
// and to the right (the light comes from the top left). Leaves the path in place.
void softShadow(cairo_t* cr, double dx, double dy, double spread, double alpha);

}  // namespace assets::art
