#pragma once

#include <cmath>

namespace assets::figures {

// A point or direction of the figure model: x to the figure's right, y forward,
// z up (units are pixels of the drawn frame at scale 1).
struct Vec3 {
    double x = 0, y = 0, z = 0;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 operator*(Vec3 a, double k) {
    return {a.x * k, a.y * k, a.z * k};
}
constexpr Vec3 operator*(double k, Vec3 a) {
    return a * k;
}
constexpr double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Vec3 a) {
    return std::sqrt(dot(a, a));
}
inline Vec3 normalized(Vec3 a) {
    const double l = length(a);
    return l > 1e-9 ? a * (1 / l) : Vec3{};
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, double t) {
    return a + (b - a) * t;
}

// Turned about the vertical axis by the angle (radians, counter-clockwise seen
// from above: a positive angle turns forward towards the left).
inline Vec3 yawed(Vec3 a, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {a.x * c - a.y * s, a.x * s + a.y * c, a.z};
}

// Turned about the figure's right axis: a positive angle tips up towards
// forward.
inline Vec3 pitched(Vec3 a, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {a.x, a.y * c + a.z * s, -a.y * s + a.z * c};
}

struct Vec2 {
    double x = 0, y = 0;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator*(Vec2 a, double k) {
    return {a.x * k, a.y * k};
}

}  // namespace assets::figures
