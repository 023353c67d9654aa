/*
 * Turns a lane into coloured straight segments for a view to draw. An open lane is one solid
 * segment; a blocked one becomes dashes, plus two crossed bars where a cut point is given.
 */
#include "training/feedback/LaneDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/platform/Log.h"

namespace training {

namespace {

engine::Point along(engine::Point a, double ux, double uy, double d) {
    return {static_cast<float>(a.x + ux * d), static_cast<float>(a.y + uy * d)};
}

}  // namespace

float Segment::length() const {
    return static_cast<float>(
        std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y));
}

float Segment::angle() const {
    return static_cast<float>(
        std::atan2(static_cast<double>(b.y) - a.y, static_cast<double>(b.x) - a.x));
}

LaneStroke LaneDrawing::stroke(const Lane& lane) {
    LaneStroke s;
    s.width = lane.chosen ? CHOSEN_WIDTH : WIDTH;
    if (lane.open) {
        s.color = OPEN_COLOR;
        s.segments.push_back({lane.from, lane.to});
        return s;
    }
    s.color = BLOCKED_COLOR;
    s.segments = dashes(lane.from, lane.to, DASH, GAP);
    if (lane.cut) {
        const auto bars = cross(*lane.cut, lane.from, lane.to, CROSS);
        s.segments.insert(s.segments.end(), bars.begin(), bars.end());
    }
    return s;
}

std::vector<Segment> LaneDrawing::dashes(engine::Point a, engine::Point b, float dash, float gap) {
    std::vector<Segment> out;
    const double length = Segment{a, b}.length();
    // Written as a negation so that a length that is not a number also returns here, before the
    // division below.
    if (!(length > 0)) return out;
    // A gap of 0 is allowed, but a dash of 0 with it would never advance the loop below.
    if (!(dash > 0) || !(gap >= 0)) {
        ENGINE_MISUSE("LaneDrawing::dashes: dash " + std::to_string(dash) + " and gap " +
                      std::to_string(gap) + " draw no dashes; drawing the lane solid");
        out.push_back({a, b});
        return out;
    }
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    for (double d = 0; d < length; d += dash + gap) {
        // The last dash is cut short at the lane's end: length 22, dash 10 and gap 5 give 0 to 10
        // and 15 to 22.
        const double end = std::min(length, d + dash);
        // A dash that reaches the end uses b itself, so rounding cannot leave it short.
        out.push_back({along(a, ux, uy, d), end == length ? b : along(a, ux, uy, end)});
    }
    return out;
}

std::array<Segment, 2> LaneDrawing::cross(engine::Point at, engine::Point a, engine::Point b,
                                          float size) {
    // A lane of no length has no direction, so the cross is then turned as for a level lane.
    const double lane = Segment{a, b}.length() > 0 ? Segment{a, b}.angle() : 0.0;
    const double half = size / 2.0;
    std::array<Segment, 2> bars;
    for (int i = 0; i < 2; ++i) {
        // The bars lie 45 degrees to either side of the lane, so they cross at right angles; with
        // size 10 each runs 5 units both ways from `at`.
        const double t = lane + (i == 0 ? 1 : -1) * std::numbers::pi / 4;
        const double ux = std::cos(t), uy = std::sin(t);
        bars[static_cast<std::size_t>(i)] = {along(at, -ux, -uy, half), along(at, ux, uy, half)};
    }
    return bars;
}

}  // namespace training
