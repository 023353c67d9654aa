#pragma once

// How a lane looks, as straight strokes: an open lane one solid green stroke, a blocked lane
// red dashes with a cross where it is cut, the chosen lane thicker; shape tells open from
// blocked without colour. Fed with the lanes of Lanes::of; read by the game-over pitch and
// the replay overlay, which draw each segment as a rotated quad (`length`, `angle`).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/display/Geometry.h"
#include "training/feedback/Lanes.h"

namespace training {

struct Segment {
    engine::Point a;
    engine::Point b;

    bool operator==(const Segment&) const = default;
    float length() const;
    float angle() const;  // radians, from a toward b, y down
};

struct LaneStroke {
    std::vector<Segment> segments;
    std::uint32_t color = 0;
    float width = 0;
};

class LaneDrawing {
  public:
    static constexpr std::uint32_t OPEN_COLOR = 0x2EE65C;
    static constexpr std::uint32_t BLOCKED_COLOR = 0xF0282D;
    static constexpr float WIDTH = 5;
    static constexpr float CHOSEN_WIDTH = 10;
    static constexpr float DASH = 18;
    static constexpr float GAP = 12;
    static constexpr float CROSS = 28;  // length of each bar of the cross

    static LaneStroke stroke(const Lane& lane);

    // Dashes along a-b: the first starts at a, each `dash` long with `gap` between, the last
    // cut short at b. A lane of no length has no dash.
    static std::vector<Segment> dashes(engine::Point a, engine::Point b, float dash, float gap);

    // Two bars of length `size` crossing at `at`, each at 45 degrees to the direction a-b, so
    // the cross reads as an X across the lane whatever the lane's angle.
    static std::array<Segment, 2> cross(engine::Point at, engine::Point a, engine::Point b,
                                        float size);
};

}  // namespace training
