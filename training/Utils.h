#pragma once

#include <numbers>

#include "engine/display/Geometry.h"

namespace engine {
class Random;
class DisplayObject;
}  // namespace engine

namespace training {

using engine::Point;

// Plane geometry and random helpers of the match and the figures, and menu centring.
class Utils {
  public:
    static constexpr double radToDegrees = 180.0 / std::numbers::pi;
    static constexpr double degreesToRad = std::numbers::pi / 180.0;

    // The shared uniform source; the application sets it at start-up.
    static void setRandom(engine::Random* random) { random_ = random; }

    // floor(r * (max - min + 1)) + min with r uniform in [0, 1).
    static double randRange(double min, double max);
    // One draw of the shared source, uniform in [0, 1); 0 when no source is set.
    static double random();
    // Distance from p to the segment a-b; a zero-length segment moves b by (+1, +1) first.
    static double pointToLineDistance(const Point& a, Point& b, const Point& p);
    static double positiveAngle(double angle);
    static double angleBetweenPoints(const Point& origin, const Point& p1, const Point& p2);
    static double shortAngle(double a, double b);
    static int Orientation(double x1, double y1, double x2, double y2, double x3, double y3);
    // The x that centres an item whose origin is its left edge on the visible canvas.
    static float horizontalCenter(const engine::DisplayObject& item);

  private:
    static inline engine::Random* random_ = nullptr;
};

}  // namespace training
