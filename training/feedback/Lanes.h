#pragma once

// The pass lanes of one decision: from the ball to each team-mate's target spot, open or
// blocked, the chosen one marked, and where a blocked lane is cut. Fed by the match with plain
// positions at the decision that ended it; read by the game-over pitch drawing (LaneDrawing),
// the replay overlay and the headless driver (`toJson`).

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/display/Geometry.h"

namespace training {

struct Lane {
    int id = 0;  // the team-mate's id
    engine::Point from;
    engine::Point to;
    double clearance = 0;  // the match's pass-line clearance of this lane
    bool open = false;     // clearance above the reach
    bool chosen = false;
    // A blocked lane: the point of the lane nearest to the defender that blocks it most.
    std::optional<engine::Point> cut;

    bool operator==(const Lane&) const = default;
};

class Lanes {
  public:
    struct Mate {
        int id = 0;
        engine::Point spot;  // its target spot, where a pass to it goes
    };

    // One lane per team-mate, in the order given. `chosen`: the id the user picked, none when
    // the decision picked no team-mate (a tap near nobody, the clock ran out).
    static std::vector<Lane> of(engine::Point ball, const std::vector<Mate>& mates,
                                const std::vector<engine::Point>& defenders, double reach,
                                std::optional<int> chosen);
    // The same into `out`, which keeps its room.
    static void into(std::vector<Lane>& out, engine::Point ball, const std::vector<Mate>& mates,
                     const std::vector<engine::Point>& defenders, double reach,
                     std::optional<int> chosen);

    // The point of the segment a-b nearest to p.
    static engine::Point nearestOnSegment(engine::Point a, engine::Point b, engine::Point p);

    // Each lane as {"id", "open", "chosen"}.
    static nlohmann::json toJson(const std::vector<Lane>& lanes);
};

}  // namespace training
