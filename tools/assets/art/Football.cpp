#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "art/Pictures.h"

namespace assets::art {

namespace {

// The ball is drawn 16 units up and left of its position and its clip is scaled by the
// match's object scale 0.8, so a 40-pixel frame covers exactly the 32 units around the
// position. The shadow sits at -8 x 0.8 with the same scale: 56 pixels centre it there too.
constexpr int BALL = 40;
constexpr int SHADOW = 56;
constexpr int FRAMES = 16;
// Turning about a pentagon's axis by a fifth of a turn brings the pattern back onto
// itself, so the loop is seamless.
constexpr double LOOP_ANGLE = 2 * M_PI / 5;

struct V3 {
    double x, y, z;
};
V3 operator*(double k, V3 v) {
    return {k * v.x, k * v.y, k * v.z};
}
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
double dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
V3 unit(V3 v) {
    return (1 / std::sqrt(dot(v, v))) * v;
}

// Rodrigues' rotation of v about the unit axis k.
V3 rotate(V3 v, V3 k, double a) {
    return std::cos(a) * v + std::sin(a) * cross(k, v) + ((1 - std::cos(a)) * dot(k, v)) * k;
}

struct Faces {
    std::array<V3, 12> pentagons;  // icosahedron vertices
    std::array<V3, 20> hexagons;   // icosahedron face centres
};

Faces truncatedIcosahedron() {
    const double phi = (1 + std::sqrt(5.0)) / 2;
    Faces f{};
    int n = 0;
    for (double a : {-1.0, 1.0})
        for (double b : {-phi, phi}) {
            f.pentagons[n++] = unit({0, a, b});
            f.pentagons[n++] = unit({a, b, 0});
            f.pentagons[n++] = unit({b, 0, a});
        }
    n = 0;
    for (double a : {-1.0, 1.0})
        for (double b : {-1.0, 1.0})
            for (double c : {-1.0, 1.0}) f.hexagons[n++] = unit({a, b, c});
    for (double a : {-1 / phi, 1 / phi})
        for (double b : {-phi, phi}) {
            f.hexagons[n++] = unit({a, 0, b});
            f.hexagons[n++] = unit({b, a, 0});
            f.hexagons[n++] = unit({0, b, a});
        }
    return f;
}

// Distances of the face planes from the centre (edge length 2), so that the face a
// direction points at is the one with the largest dot / distance.
constexpr double PENTAGON_PLANE = 4.6542;
constexpr double HEXAGON_PLANE = 4.5345;

// Colour (premultiplied later) of the ball's surface at direction p, seen at normal n.
Rgb surface(const Faces& f, V3 p, V3 n) {
    double best = -1, second = -1;
    bool pentagon = false;
    auto consider = [&](double v, bool isPentagon) {
        if (v > best) {
            second = best;
            best = v;
            pentagon = isPentagon;
        } else if (v > second) {
            second = v;
        }
    };
    for (const V3& c : f.pentagons) consider(dot(p, c) / PENTAGON_PLANE, true);
    for (const V3& c : f.hexagons) consider(dot(p, c) / HEXAGON_PLANE, false);
    Rgb base = pentagon ? hex(0x1D2230) : hex(0xFAFAFA);
    // Seams where two panels meet.
    const double seam = (best - second) * 400;
    if (seam < 1.0) base = mix(hex(0x8A8F99), base, seam * seam);
    // Light from the top left, a little from the front.
    const V3 light = unit({-0.55, -0.65, 0.75});
    const double diffuse = std::max(0.0, dot(n, light));
    const double k = 0.5 + 0.55 * diffuse;
    Rgb c{base.r * k, base.g * k, base.b * k};
    const V3 half = unit(light + V3{0, 0, 1});
    const double spec = std::pow(std::max(0.0, dot(n, half)), 40) * 0.55;
    return mix(c, {1, 1, 1}, spec);
}

std::uint32_t premultiplied(Rgb c, double a) {
    auto ch = [a](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255));
    };
    return ch(1) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

// The ball in a size x size picture, turned by spin about its rolling axis.
Surface renderBall(int size, double spin) {
    static const Faces faces = truncatedIcosahedron();
    // The ball rolls about an axis lying almost flat across the picture; turn the model so
    // that one pentagon's axis is that axis.
    const V3 axis = unit({std::cos(0.35), std::sin(0.35), 0});
    const V3 v0 = faces.pentagons[0];
    const V3 k0 = unit(cross(v0, axis));
    const double a0 = std::acos(std::clamp(dot(v0, axis), -1.0, 1.0));

    constexpr int SS = 4;  // samples per pixel and axis
    const double r = size / 2.0 - 0.5, c = size / 2.0;
    Surface s = makeSurface(size, size);
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int py = 0; py < size; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + py * stride);
        for (int px = 0; px < size; ++px) {
            Rgb sum{0, 0, 0};
            int hits = 0;
            for (int sy = 0; sy < SS; ++sy)
                for (int sx = 0; sx < SS; ++sx) {
                    const double x = (px + (sx + 0.5) / SS - c) / r;
                    const double y = (py + (sy + 0.5) / SS - c) / r;
                    const double zz = 1 - x * x - y * y;
                    if (zz <= 0) continue;
                    const V3 n{x, y, std::sqrt(zz)};
                    // Back from the view to the model: undo the spin, then the set-up.
                    V3 p = rotate(n, axis, -spin);
                    p = rotate(p, k0, -a0);
                    Rgb col = surface(faces, p, n);
                    // A thin darker rim keeps the ball readable on the white stripes.
                    if (zz < 0.06) col = mix(hex(0x2A2F3A), col, zz / 0.06);
                    sum = {sum.r + col.r, sum.g + col.g, sum.b + col.b};
                    ++hits;
                }
            if (hits == 0) continue;
            const double a = static_cast<double>(hits) / (SS * SS);
            row[px] = premultiplied({sum.r / hits, sum.g / hits, sum.b / hits}, a);
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

}  // namespace

std::vector<Surface> drawFootballFrames() {
    std::vector<Surface> frames;
    for (int frame = 0; frame < FRAMES; ++frame)
        frames.push_back(renderBall(BALL, LOOP_ANGLE * frame / FRAMES));
    return frames;
}

Surface drawFootball(int diameter) {
    return renderBall(diameter, 0);
}

Surface drawBallShadow() {
    Surface s = makeSurface(SHADOW, SHADOW);
    Pen cr(s);
    // Cast down and to the right of the ball's centre (28, 28).
    cairo_save(cr);
    cairo_translate(cr, 31.5, 32);
    cairo_scale(cr, 1, 0.8);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 24);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.65);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 24, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    return s;
}

}  // namespace assets::art
