#pragma once

// One decision of the user, as a coach would note it: what was asked, how long it took, whether
// it was good, what it earned, and how open the chosen lane was against the best one.
// Fed by the match at each decision (values it has already measured: times, clearances, the
// points it awarded); kept in a DecisionLog; read by the HUD, the game-over screen and the
// headless driver's dump (`toJson`).

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/display/Geometry.h"

namespace training {

enum class DecisionKind {
    pass,       // Classic: the user's figure holds the ball, the user picks the receiver
    position,   // Classic: a team-mate holds the ball and the user's lane is blocked
    move,       // a move order while a team-mate has the ball
    blitzPass,  // Blitz: a team-mate tapped while the user's figure has the ball
};

struct DecisionRecord {
    DecisionKind kind = DecisionKind::pass;
    int ms = 0;  // game time from the pause (or the ball's arrival) to the tap
    bool good = false;
    int bonus = 0;  // points the match awarded for this decision
    // Pass-lane clearance of the choice; none when the clock ran out before a choice.
    std::optional<double> clearance;
    // Clearance of the best choice there was; none when the match could not tell.
    std::optional<double> bestClearance;
    int quality = 0;  // 0 to 100

    bool operator==(const DecisionRecord&) const = default;

    // The clock ran out: no choice was made.
    bool timedOut() const { return !clearance; }

    // A receiver picked by a tap (kinds pass and blitzPass). `mate`: the tap found a team-mate
    // (else the ball goes to nobody); c: clearance of the chosen target spot; best: the
    // largest clearance of any team-mate. Judged by the match's own receiver rule, so in
    // Classic `good` is exactly "the choice earned points".
    static DecisionRecord receiver(DecisionKind kind, int ms, bool mate, double c, double best,
                                   int bonus, double reach);

    // A spot picked by a tap (kinds position and move). before, after: clearance of the user's
    // lane at the old and the new spot; best: the best clearance among the spots the user's
    // figure could have run to (see bestClearanceOver). Judged by the match's own position
    // rule (accepted when the lane got no worse or is open beyond 50).
    static DecisionRecord spot(DecisionKind kind, int ms, double before, double after, double best,
                               int bonus, double reach);

    // A tap the rules refused (a spot beyond the wrong-position reach): not good, nothing
    // earned, quality 0. c: clearance of the lane to the tapped point, kept for the record.
    static DecisionRecord refused(DecisionKind kind, int ms, double c, std::optional<double> best);

    // The decision clock ran out: not good, the whole allowance, no choice, quality 0.
    static DecisionRecord clockRanOut(DecisionKind kind, int allowanceMs,
                                      std::optional<double> best);

    // Quality of a lane of clearance c when the best one had `best`:
    // - blocked (c not above the reach: a defender can get to the ball): 0;
    // - the best one there was (or better): 100;
    // - open but lesser: the share of the best lane's margin over the reach that this lane
    //   kept, 100 x (c - reach) / (best - reach), held within 1 to 99, so an open lane always
    //   scores above a blocked one and below the best.
    // Clearance beyond the reach is the room a defender still has to close, which is what a
    // coach means by "more open"; measuring from the reach rather than from 0 keeps a lane
    // just open from scoring like a wide one.
    static int qualityOf(double c, double best, double reach);

    // The best clearance from the ball at `from` to any of `spots`: the `best` of a spot
    // decision. The match passes the spots its own movement rules let the user's figure reach
    // in that decision, the old spot included: with three figures the own corner and the free
    // neighbouring corners; with five, points of the arc the figure may run along that lie
    // within the wrong-position reach. A spot the rules would refuse is no fair benchmark.
    static double bestClearanceOver(engine::Point from, const std::vector<engine::Point>& spots,
                                    const std::vector<engine::Point>& defenders);

    nlohmann::json toJson() const;
};

std::string_view kindName(DecisionKind kind);

}  // namespace training
