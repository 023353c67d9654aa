/*
 * Works out the match's rules from the values passed in and keeps no state between calls. Corners
 * are numbered 1 to 4 clockwise from the top left, and the quadrant, corner and idle phantom
 * functions all share that numbering. For a pass, passReceiver picks the team-mate,
 * passLineClearance measures how open a line is, and receiverChoiceAwards turns such clearances
 * into points. Chance comes from the caller, as a number or a function to draw one, so equal
 * inputs and draws give equal results.
 */
#include "training/game/MatchRules.h"

#include <algorithm>
#include <cmath>

#include "training/Config.h"
#include "training/Utils.h"

namespace training {

namespace {

double distance(engine::Point a, engine::Point b) {
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

float half(float size) {
    // Drops the fraction, so a size of 45 gives 22 and the cones keep to whole units when the
    // centre does.
    return std::trunc(size / 2);
}

std::string twoDigits(int v) {
    std::string text = v < 10 ? "0" : "";
    text += std::to_string(v);
    return text;
}

}  // namespace

GameType MatchRules::gameTypeOf(const std::string& mode) {
    // The match is exact: any other mode string, a misspelt one too, counts as Classic.
    return mode == "3v1Blitz" || mode == "5v2Blitz" ? GameType::Blitz : GameType::Classic;
}

// The same scale goes into reach, so smaller figures also have a shorter reach.
double MatchRules::objectScaleFor(int outPlayers) {
    return outPlayers > 1 ? 0.8 : 1.0;
}

int MatchRules::userIndexFor(GameType gameType, int outPlayers) {
    return gameType == GameType::Blitz && outPlayers == 3 ? 0 : 1;
}

engine::Point MatchRules::drillCentre(double additionalY, bool tutorial, double canvasHeight) {
    // On a 2:3 canvas: the middle, and in a lesson lower, at two thirds of the height.
    constexpr float kX = 320;
    constexpr double kMatchY = 480, kLessonY = 640, kBottomLine = 960;
    if (tutorial) {
        return {kX,
                static_cast<float>(kLessonY + std::min(additionalY, canvasHeight - kBottomLine))};
    }
    // Half the extra, without its fraction: 177 gives 88, so the centre lies at 568.
    return {kX, static_cast<float>(kMatchY + std::trunc(additionalY / 2))};
}

// The cones stand 240 from the centre, each with its own sideways shift. For centre (320, 480), w
// and h 40, ws and hs 32, the corners come out at (80, 220), (544, 224), (574, 704) and (34, 704).
// The order matters, as cones are looked up by index.
std::array<engine::Point, 4> MatchRules::conePositions(Point c, float w, float h, float ws,
                                                       float hs) {
    return {{
        {c.x - 240 - half(w) + 20, c.y - 240 - half(h)},
        {c.x + 240 - half(ws), c.y - 240 - half(hs)},
        {c.x + 240 - half(ws) + 30, c.y + 240 - half(hs)},
        {c.x - 240 - half(ws) - 30, c.y + 240 - half(hs)},
    }};
}

engine::Point MatchRules::cornerCoordinates(Point c, int corner) {
    const auto d = static_cast<float>(CORNER_SPOT);
    switch (corner) {
        case 1:
            return {c.x - d, c.y - d};
        case 2:
            return {c.x + d, c.y - d};
        case 3:
            return {c.x + d, c.y + d};
        case 4:
            return {c.x - d, c.y + d};
        default:
            // A number outside 1 to 4 gives (0, 0), which looks like a real spot, so the caller
            // has to rule it out.
            return {0, 0};
    }
}

int MatchRules::quadrant(Point c, Point p) {
    // Points on the centre lines go to the left and upper side, the centre itself to 1. Lower left
    // is 4 and lower right 3, to agree with cornerCoordinates.
    if (p.x <= c.x && p.y <= c.y) return 1;
    if (p.x > c.x && p.y <= c.y) return 2;
    if (p.x <= c.x && p.y > c.y) return 4;
    if (p.x > c.x && p.y > c.y) return 3;
    return 0;  // a coordinate that is not a number
}

MatchRules::AdjacentCorners MatchRules::adjacentCorners(int corner) {
    switch (corner) {
        case 1:
            return {4, 2};
        case 2:
            return {1, 3};
        case 3:
            return {2, 4};
        case 4:
            return {3, 1};
        default:
            return {0, 0};
    }
}

int MatchRules::leftIndex(int id, int count) {
    // Wraps round the circle: with 3 figures, the left of 0 is 2. A count of 0 would give -1, so
    // there has to be at least one figure.
    return id <= 0 ? count - 1 : id - 1;
}

int MatchRules::rightIndex(int id, int count) {
    return id >= count - 1 ? 0 : id + 1;
}

double MatchRules::respacedAngle(int id, double u, double a) {
    // Figure 1 sits at u itself and the others at whole steps from it: with u = 10 and a = 90,
    // figures 0, 1 and 2 get -80, 10 and 100. The result is not wrapped into one turn.
    return id == 0 ? u - a : u + (id - 1) * a;
}

engine::Point MatchRules::phantomBeyond(Point e, Point t) {
    const double angle = std::atan2(static_cast<double>(t.y) - e.y, static_cast<double>(t.x) - e.x);
    // From (0, 0) through (30, 40) the distance is 50, so the phantom lies 250 out, at (150, 200).
    // When both points coincide atan2 gives 0 and it lies 200 to the right.
    const double d = distance(e, t) + PHANTOM_BEYOND;
    return {static_cast<float>(e.x + d * std::cos(angle)),
            static_cast<float>(e.y + d * std::sin(angle))};
}

std::optional<std::size_t> MatchRules::nearestWithin(const std::vector<Point>& targets,
                                                     std::optional<std::size_t> excluded, Point t,
                                                     double reach) {
    std::optional<std::size_t> best;
    // Also a ceiling: a target 10000 or more away is not chosen, whatever the reach.
    double bestDistance = 10000;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Skipped rather than taken out, so the index returned still fits the caller's full list.
        if (excluded && *excluded == i) continue;
        const double d = distance(t, targets[i]);
        if (d < reach && d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

std::optional<std::size_t> MatchRules::passReceiver(const std::vector<Point>& targets,
                                                    const std::vector<Point>& drawn,
                                                    std::optional<std::size_t> excluded, Point t,
                                                    double reach) {
    // Both lists must hold the team-mates in the same order, since excluded and the result index
    // either one. With a reach of 200, a spot 190 away wins over a figure drawn 10 away.
    if (const auto bySpot = nearestWithin(targets, excluded, t, reach)) return bySpot;
    return nearestWithin(drawn, excluded, t, reach);
}

bool MatchRules::isWrongPosition(Point figure, Point tap) {
    return distance(figure, tap) > WRONG_POSITION;
}

double MatchRules::passLineClearance(Point from, Point to, const std::vector<Point>& defenders) {
    // No defenders leaves 1000, and a defender farther off than that does not raise it.
    double best = OPEN_LINE;
    for (const Point& d : defenders) {
        Point end = to;  // the helper nudges a zero-length segment; keep the caller's spot
        best = std::min(best, Utils::pointToLineDistance(from, end, d));
    }
    return best;
}

double MatchRules::reach(double objectScale) {
    return Config::ACCEPTABLE_BALL_PLAYER_DISTANCE * objectScale;
}

bool MatchRules::withinReach(Point a, Point b, double reach) {
    return distance(a, b) < reach;
}

bool MatchRules::betweenDefenders(Point ball, Point target, Point d1, Point d2) {
    const int o1 = Utils::Orientation(ball.x, ball.y, target.x, target.y, d1.x, d1.y);
    const int o2 = Utils::Orientation(ball.x, ball.y, target.x, target.y, d2.x, d2.y);
    // A defender exactly on the line makes the product 0, which does not count as a split.
    return o1 * o2 < 0;
}

std::string MatchRules::pointsText(int points) {
    std::string text = "+";
    text += std::to_string(points);
    return text;
}

std::vector<MatchRules::Award> MatchRules::receiverChoiceAwards(bool realMate, double c,
                                                                double best, bool mostOpen,
                                                                bool twoDefendersSplit, int passCnt,
                                                                double reach) {
    std::vector<Award> awards;
    receiverChoiceAwards(awards, realMate, c, best, mostOpen, twoDefendersSplit, passCnt, reach);
    return awards;
}

bool MatchRules::goodReceiverChoice(bool realMate, double c, double best, double reach) {
    // The second test holds for a phantom as well as a team-mate: with a best of 120, a clearance
    // of 91 passes and 90 does not.
    return (realMate && c > reach) || std::fabs(c - best) < 30;
}

void MatchRules::receiverChoiceAwards(std::vector<Award>& awards, bool realMate, double c,
                                      double best, bool mostOpen, bool twoDefendersSplit,
                                      int passCnt, double reach) {
    // Cleared before the test, so a poor choice leaves the list empty instead of showing the last
    // choice's awards.
    awards.clear();
    if (!goodReceiverChoice(realMate, c, best, reach)) return;
    // After 3 passes the base is 130 and the bonus for the most open team-mate 80. The split below
    // stays at 500 whatever the count, so all three make 710.
    const int base = award(100, passCnt);
    awards.push_back({base, pointsText(base), GOLD, 0, false});
    if (realMate && mostOpen) {
        const int bonus = award(50, passCnt);
        awards.push_back({bonus, pointsText(bonus), GREEN, -40, false});
    }
    if (twoDefendersSplit) awards.push_back({500, "+500", GREEN, -40, true});
}

MatchRules::PositionVerdict MatchRules::positionVerdict(double before, double after, int passCnt,
                                                        const std::function<double()>& draw) {
    // Going from 80 to 60 after 2 passes is accepted for 70 points, as 60 is still open. Going
    // from 40 to 45 is accepted without a draw, and from 40 to 30 is refused.
    if (after >= before || after > 50) {
        const bool designate = after > 50 && draw() > 0.7;
        return {true, designate, award(50, passCnt)};
    }
    // A refused position earns nothing, yet the holder's next pass still goes to the user's
    // figure.
    return {false, true, 0};
}

const char* MatchRules::kickSound(double r) {
    // For an even draw from 0 to 1, kick1Snd and kick3Snd come up 30% of the time each and
    // kick2Snd 40%.
    if (r < 0.3) return "kick1Snd";
    if (r < 0.6) return "kick3Snd";
    return "kick2Snd";
}

int MatchRules::nextIdleCount(bool moved, bool release, int count) {
    // Moving wins over release and starts again from 0. A release without a move holds the count,
    // so it does not bring idlePassToUser's limit of 3 nearer.
    if (moved) return 0;
    return release ? count : count + 1;
}

engine::Point MatchRules::idlePhantomSpot(Point candidate, int corner) {
    // Sideways the phantom shifts toward the middle, by 150 from the left corners and 100 from the
    // right; in height it shifts 100 outward. A candidate at (120, 280) in corner 1 gives (270,
    // 180).
    const float dx = corner == 1 || corner == 4 ? 150.0f : -100.0f;
    const float dy = corner < 3 ? -100.0f : 100.0f;
    return {candidate.x + dx, candidate.y + dy};
}

std::string MatchRules::blitzClockText(int ms) {
    if (ms < 0) ms = 0;
    // Seconds and hundredths, rounded down: 1239 ms reads 01:23. Below 10 ms it already reads
    // 00:00 although time is left.
    return twoDigits(ms / 1000) + ":" + twoDigits((ms % 1000) / 10);
}

double MatchRules::nextAllowedTime(double allowed) {
    // From 7.5 the allowance reaches the floor of 2 after 11 steps and stays there; a value passed
    // in below 2 is raised to it.
    return std::max(MIN_ALLOWED_TIME, allowed - ALLOWED_TIME_STEP);
}

}  // namespace training
