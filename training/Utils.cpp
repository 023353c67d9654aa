/*
 * Holds the stateless plane geometry, the random draws and the centring of menu items. Angles are
 * in degrees: angleBetweenPoints converts the results of atan2 and leaves the wrap-around to
 * shortAngle. The draws share one static source set from outside, and yield 0 for r while there is
 * none.
 */
#include "training/Utils.h"

#include <cmath>

#include "engine/display/DisplayObject.h"
#include "engine/platform/Random.h"
#include "training/Main.h"

namespace training {

// Whole bounds are both reachable: for 1 to 3, r = 0.99 gives floor(2.97) + 1 = 3. With no source
// the result is min.
double Utils::randRange(double min, double max) {
    const double r = random_ != nullptr ? random_->next() : 0.0;
    return std::floor(r * (max - min + 1)) + min;
}

double Utils::random() {
    return random_ != nullptr ? random_->next() : 0.0;
}

double Utils::pointToLineDistance(const Point& a, Point& b, const Point& p) {
    double dx = b.x - a.x, dy = b.y - a.y;
    if (dx == 0 && dy == 0) {
        // Callers rely on the degenerate segment being nudged, not skipped.
        b.x += 1;
        b.y += 1;
        dx = dy = 1;
    }
    // t places p's projection along the segment, 0 at a and 1 at b, and values outside are held to
    // the nearer end. For a (0, 0), b (10, 0) and p (13, 4), t is 1.3, so b is nearest and the
    // distance is 5. The nudge above keeps the divisor from being zero.
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    double cx, cy;
    if (t < 0) {
        cx = a.x, cy = a.y;
    } else if (t > 1) {
        cx = b.x, cy = b.y;
    } else {
        cx = a.x + t * dx, cy = a.y + t * dy;
    }
    return std::hypot(p.x - cx, p.y - cy);
}

// Both ends of 0 to 360 are kept: 360 stays 360, 725 becomes 5 and -90 becomes 270.
double Utils::positiveAngle(double angle) {
    while (angle > 360) angle -= 360;
    while (angle < 0) angle += 360;
    return angle;
}

// The result lies in 0 to 180: 350 and 10 differ by 340, which is folded to 20.
double Utils::shortAngle(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

double Utils::angleBetweenPoints(const Point& origin, const Point& p1, const Point& p2) {
    // Offsets are cut to whole units towards zero before the angle is taken, so 3.9 counts as 3.
    const double dx1 = std::trunc(p1.x - origin.x), dy1 = std::trunc(p1.y - origin.y);
    const double dx2 = std::trunc(p2.x - origin.x), dy2 = std::trunc(p2.y - origin.y);
    return shortAngle(std::atan2(dy1, dx1) * radToDegrees, std::atan2(dy2, dx2) * radToDegrees);
}

// The sign of the cross product of the edges from point 1: (0, 0), (1, 0), (0, 1) gives 1, the
// reverse order -1, and points in line exactly 0, with no tolerance.
int Utils::Orientation(double x1, double y1, double x2, double y2, double x3, double y3) {
    const double v = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

float Utils::horizontalCenter(const engine::DisplayObject& item) {
    // The visible part of the canvas; the canvas itself before the application runs.
    double left = 0, width = Main::designSize.width;
    if (Main::_instance != nullptr) {
        left = Main::_instance->viewport().visibleX;
        width = Main::_instance->viewport().visibleWidth;
    }
    return static_cast<float>(left) + (static_cast<float>(width) - item.width()) / 2;
}

}  // namespace training
