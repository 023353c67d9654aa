/*
 * Turns one decision's positions into lanes, one per team-mate in the order given. The open test
 * uses the match's clearance, while the cut point of a blocked lane comes from a separate search
 * over the defenders by projection onto the lane.
 */
#include "training/feedback/Lanes.h"

#include <algorithm>
#include <cmath>

#include "training/game/MatchRules.h"

namespace training {

namespace {

double distance(engine::Point a, engine::Point b) {
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

}  // namespace

// Projects p onto the line and clamps the share t to the segment: with a (0,0), b (10,0) and p
// (4,3), t is 40/100 = 0.4, giving (4,0); p (15,2) gives 1.5, held to 1, so b.
engine::Point Lanes::nearestOnSegment(engine::Point a, engine::Point b, engine::Point p) {
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double length2 = dx * dx + dy * dy;
    // Ball and spot coincide: dividing by a zero length would give no usable t.
    if (length2 == 0) return a;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return {static_cast<float>(a.x + t * dx), static_cast<float>(a.y + t * dy)};
}

std::vector<Lane> Lanes::of(engine::Point ball, const std::vector<Mate>& mates,
                            const std::vector<engine::Point>& defenders, double reach,
                            std::optional<int> chosen) {
    std::vector<Lane> lanes;
    into(lanes, ball, mates, defenders, reach, chosen);
    return lanes;
}

void Lanes::into(std::vector<Lane>& lanes, engine::Point ball, const std::vector<Mate>& mates,
                 const std::vector<engine::Point>& defenders, double reach,
                 std::optional<int> chosen) {
    // Clearing keeps the capacity, so a reused vector grows only for more mates than before.
    lanes.clear();
    lanes.reserve(mates.size());
    for (const Mate& m : mates) {
        Lane lane;
        lane.id = m.id;
        lane.from = ball;
        lane.to = m.spot;
        // Openness is the match's own measure, so the picture agrees with the points.
        lane.clearance = MatchRules::passLineClearance(ball, m.spot, defenders);
        // Strict: a clearance equal to the reach counts as blocked.
        lane.open = lane.clearance > reach;
        lane.chosen = chosen && *chosen == m.id;
        if (!lane.open) {
            double nearest = 0;
            for (const engine::Point& d : defenders) {
                const engine::Point p = nearestOnSegment(ball, m.spot, d);
                const double gap = distance(p, d);
                // The unset cut lets the first defender in, as no gap is below the initial 0; on a
                // tie the earlier defender stays. Without defenders the cut remains empty.
                if (!lane.cut || gap < nearest) {
                    lane.cut = p;
                    nearest = gap;
                }
            }
        }
        lanes.push_back(lane);
    }
}

nlohmann::json Lanes::toJson(const std::vector<Lane>& lanes) {
    // Made an array explicitly, so no lanes give [] rather than null.
    nlohmann::json out = nlohmann::json::array();
    for (const Lane& l : lanes) {
        out.push_back({{"id", l.id}, {"open", l.open}, {"chosen", l.chosen}});
    }
    return out;
}

}  // namespace training
