/*
 * Rotates a model point into pitch axes fixed by the facing, then tilts it by the camera's
 * elevation to give a screen position and a drawing depth, with modelAt running the same
 * projection backwards.
 */
#include "figures/View.h"

#include <cmath>
#include <numbers>

namespace assets::figures {

// Facing must not be zero, since both components are divided by its length.
View::View(Vec2 facing, double elevationDegrees) {
    const double l = std::hypot(facing.x, facing.y);
    forward_ = {facing.x / l, facing.y / l};
    // Screen y grows downwards, so the right hand of a figure looking up the
    // screen is +x.
    right_ = {-forward_.y, forward_.x};
    const double e = elevationDegrees * std::numbers::pi / 180;
    sinE_ = std::sin(e);
    cosE_ = std::cos(e);
}

Vec3 View::world(Vec3 m) const {
    return {m.x * right_.x + m.y * forward_.x, m.x * right_.y + m.y * forward_.y, m.z};
}

Vec2 View::screen(Vec3 model) const {
    const Vec3 w = world(model);
    return {w.x, w.y * sinE_ - w.z * cosE_};
}

double View::depth(Vec3 model) const {
    const Vec3 w = world(model);
    return w.y * cosE_ + w.z * sinE_;
}

Vec3 View::towardsCamera() const {
    return {cosE_ * right_.y, cosE_ * forward_.y, sinE_};
}

Vec3 View::modelAt(Vec2 p, double height) const {
    const double wx = p.x;
    // Undoes the vertical formula of screen for a known height; the elevation must not be zero, or
    // this divides by zero.
    const double wy = (p.y + height * cosE_) / sinE_;
    return {wx * right_.x + wy * right_.y, wx * forward_.x + wy * forward_.y, height};
}

double View::screenLength(Vec3 g) const {
    const Vec2 a = screen({0, 0, 0}), b = screen({g.x, g.y, 0});
    return std::hypot(b.x - a.x, b.y - a.y) / std::hypot(g.x, g.y);
}

}  // namespace assets::figures
