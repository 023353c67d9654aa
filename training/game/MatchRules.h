#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "training/game/MatchStates.h"

namespace training {

// The match's geometry and rule tables as plain functions of their inputs, so that each rule
// can be checked on its own. Game supplies the figures' positions and carries out the results.
class MatchRules {
  public:
    using Point = engine::Point;

    static constexpr double CORNER_SPOT = 200;  // playRadius - cornerOffset
    static constexpr double TAP_REACH = 200;    // a tap picks a team-mate this close
    static constexpr double TUTORIAL_TAP_REACH = 2000;
    static constexpr double PHANTOM_BEYOND = 200;  // the phantom lies this far past the tap
    static constexpr double OPEN_LINE = 1000;      // clearance with no defender near
    static constexpr double WRONG_POSITION = 340;  // farthest tap from the user's figure
    static constexpr double MIN_ALLOWED_TIME = 2;
    static constexpr double ALLOWED_TIME_STEP = 0.5;
    static constexpr std::uint32_t GOLD = 0xF5C519;
    static constexpr std::uint32_t GREEN = 0x00FF00;
    static constexpr std::uint32_t RED = 0xFF0000;

    struct AdjacentCorners {
        int previous = 0;
        int next = 0;
        bool operator==(const AdjacentCorners&) const = default;
    };

    // One floating text of points: its amount (or text), colour, height above the tap.
    struct Award {
        int points = 0;
        std::string text;
        std::uint32_t color = GOLD;
        float dy = 0;
        bool applause = false;
        bool operator==(const Award&) const = default;
    };

    struct PositionVerdict {
        bool accepted = false;
        // The holder's next pass goes to the user's figure.
        bool designate = false;
        int points = 0;
        bool operator==(const PositionVerdict&) const = default;
    };

    // Modes.
    static GameType gameTypeOf(const std::string& mode);
    static double objectScaleFor(int outPlayers);
    // The user's figure: 0 in three-figure Blitz, 1 otherwise.
    static int userIndexFor(GameType gameType, int outPlayers);

    // Drill square.
    // canvasHeight: the canvas height the device shows. The lesson's drill sits low, and
    // additionalY grows faster than the screen (960 units per unit of height ratio, against
    // the canvas's width), so on screens taller than 2:3 it is held to the height there is.
    static Point drillCentre(double additionalY, bool tutorial,
                             double canvasHeight = std::numeric_limits<double>::infinity());
    // Top-left corners of the four cones, clockwise from top left; w, h unscaled texture
    // size, ws, hs scaled.
    static std::array<Point, 4> conePositions(Point centre, float w, float h, float ws, float hs);
    static Point cornerCoordinates(Point centre, int corner);
    static int quadrant(Point centre, Point p);
    static AdjacentCorners adjacentCorners(int corner);
    static int leftIndex(int id, int count);
    static int rightIndex(int id, int count);
    // Home angle of figure id after the user's figure (figure 1) moved to angle u.
    static double respacedAngle(int id, double u, double anglePerPlayer);

    // Taps.
    // PHANTOM_BEYOND past the tap t on the ray from e through t.
    static Point phantomBeyond(Point e, Point t);
    // Index of the target nearest to t within reach (earlier wins ties), skipping `excluded`;
    // none when no target is close enough.
    static std::optional<std::size_t> nearestWithin(const std::vector<Point>& targets,
                                                    std::optional<std::size_t> excluded, Point t,
                                                    double reach);
    // The team-mate a pass tap at t chooses: the one whose target spot is nearest within
    // reach, as above; when no spot is that close, the one drawn nearest within reach. A
    // team-mate stopped by the decision on its way to its spot is chosen where the player
    // sees it, not lost for standing short of where it was going.
    static std::optional<std::size_t> passReceiver(const std::vector<Point>& targets,
                                                   const std::vector<Point>& drawn,
                                                   std::optional<std::size_t> excluded, Point t,
                                                   double reach);
    static bool isWrongPosition(Point figure, Point tap);

    // Pass lines and reach.
    static double passLineClearance(Point from, Point to, const std::vector<Point>& defenders);
    static double reach(double objectScale);
    static bool withinReach(Point a, Point b, double reach);
    // The two defenders lie strictly on opposite sides of the line from ball to target.
    static bool betweenDefenders(Point ball, Point target, Point d1, Point d2);

    // Points.
    static int award(int base, int passCnt) { return base + 10 * passCnt; }
    // "+" and the points, as the floating texts show them.
    static std::string pointsText(int points);
    // What a receiver choice earns: nothing for a poor one.
    static std::vector<Award> receiverChoiceAwards(bool realMate, double c, double best,
                                                   bool mostOpen, bool twoDefendersSplit,
                                                   int passCnt, double reach);
    // The same into `out`, which keeps its room.
    static void receiverChoiceAwards(std::vector<Award>& out, bool realMate, double c, double best,
                                     bool mostOpen, bool twoDefendersSplit, int passCnt,
                                     double reach);
    // A choice that earns the base award: an open team-mate, or as open as the best there was.
    static bool goodReceiverChoice(bool realMate, double c, double best, double reach);
    // `draw` is asked for a random number only when the new line is open (above 50).
    static PositionVerdict positionVerdict(double before, double after, int passCnt,
                                           const std::function<double()>& draw);

    // Passing.
    static const char* kickSound(double r);
    static int nextIdleCount(bool moved, bool release, int count);
    static bool idlePassToUser(int count) { return count >= 3; }
    static int receiverMinWait(int notMovedCnt) { return notMovedCnt >= 2 ? 700 : 50; }
    // Where the idle rule's phantom stands, from the best candidate and its corner.
    static Point idlePhantomSpot(Point candidate, int corner);

    // Clocks.
    static std::string blitzClockText(int ms);
    static double nextAllowedTime(double allowed);
};

}  // namespace training
