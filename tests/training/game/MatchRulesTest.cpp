/*
 * Checks the rules of a match as pure functions: literal inputs go in and the result is compared,
 * with no application, screen or running match behind them. Most tests walk a table of cases and
 * name the failing row in the message. Rules that need chance take it from outside, as a plain
 * number or a callback, so a test can pin the exact thresholds. The idle count and the decision
 * time are handed back in on each call, and those tests chain the calls as a match would.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "engine/platform/Random.h"
#include "training/game/MatchRules.h"

namespace training {
namespace {

using engine::Point;
using R = MatchRules;

// The same point that drillCentre gives without additional height. It is written out so that the
// corner, quadrant and cone tests do not depend on that function.
const Point kCentre{320, 480};

// The mode string gives the game type, and the type with the figure count gives the user's index.
// Neither is enough alone: only Blitz with three figures puts the user at 0, while Blitz with five
// and Classic with three both give 1.
TEST(MatchRulesModes, KindScaleAndUserFigure) {
    struct Case {
        const char* mode;
        int outPlayers;
        GameType gameType;
        int user;
    };
    constexpr auto C = GameType::Classic, B = GameType::Blitz;
    const Case cases[] = {
        {"3v1", 3, C, 1},      {"3v1Blitz", 3, B, 0}, {"5v2", 5, C, 1},
        {"5v2Blitz", 5, B, 1}, {"tutorial", 3, C, 1},
    };
    for (const auto& c : cases) {
        const auto type = R::gameTypeOf(c.mode);
        EXPECT_EQ(type, c.gameType) << c.mode;
        EXPECT_EQ(R::userIndexFor(type, c.outPlayers), c.user) << c.mode;
        EXPECT_DOUBLE_EQ(R::objectScaleFor(c.outPlayers), 0.8) << c.mode;
    }
    // A single figure keeps full size, unlike the 0.8 of the three and five figure drills above.
    EXPECT_DOUBLE_EQ(R::objectScaleFor(1), 1.0);
}

TEST(MatchRulesGeometry, DrillCentreFollowsTheDeviceProportions) {
    EXPECT_EQ(R::drillCentre(0, false), (Point{320, 480}));
    // A 2:3 device has additionalY 266.67: half of it, cut towards zero.
    EXPECT_EQ(R::drillCentre(266.67, false), (Point{320, 613}));
    // Lessons sit lower, by the whole additional height.
    EXPECT_FLOAT_EQ(R::drillCentre(266.67, true).y, 906.67f);
    // A lesson sits 160 below the plain centre even without additional height: 480 + 160 = 640.
    // The line above is the same sum with 266.67 added.
    EXPECT_EQ(R::drillCentre(0, true), (Point{320, 640}));
    // On screens taller than 2:3 the lesson's drill is held to the height the device shows.
    const struct {
        double additionalY, canvasHeight, y;
    } tall[] = {{266.67, 1137.78, 817.78}, {480, 1280, 960}, {0, 960, 640}, {-160, 853.33, 480}};
    // The expected y is the smaller of 640 + additionalY and canvasHeight - 320. For 266.67 and
    // 1137.78 that is min(906.67, 817.78) = 817.78; for -160 and 853.33 it is min(480, 533.33) =
    // 480, so there the canvas height does not bind. The tolerance covers inputs rounded to two
    // decimals.
    for (const auto& c : tall) {
        EXPECT_NEAR(R::drillCentre(c.additionalY, true, c.canvasHeight).y, c.y, 0.01)
            << c.canvasHeight;
        // Outside lessons the canvas height must change nothing, so the result has to equal the
        // call without it.
        EXPECT_EQ(R::drillCentre(c.additionalY, false, c.canvasHeight),
                  R::drillCentre(c.additionalY, false));
    }
}

// The 200 is counted along each axis, so a corner is about 283 from the centre in a straight line.
// Corners run clockwise from the top left, with y growing downwards. A number outside 1 to 4 gives
// (0, 0), not the centre.
TEST(MatchRulesGeometry, CornerSpotsAre200FromTheCentre) {
    const std::map<int, Point> expected = {
        {1, {120, 280}}, {2, {520, 280}}, {3, {520, 680}}, {4, {120, 680}},
        {0, {0, 0}},     {5, {0, 0}},     {-1, {0, 0}},
    };
    for (const auto& [corner, spot] : expected) {
        EXPECT_EQ(R::cornerCoordinates(kCentre, corner), spot) << corner;
    }
}

TEST(MatchRulesGeometry, QuadrantsWithCentreLinesGoingLeftAndUp) {
    // NaN compares false with everything, so a point with one NaN coordinate belongs to no
    // quadrant and must come out as 0, even when its other coordinate is fine.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Point p;
        int quadrant;
    };
    const Case cases[] = {
        {{320, 480}, 1},  // the centre itself
        {{100, 100}, 1}, {{321, 100}, 2}, {{321, 481}, 3},
        {{100, 481}, 4}, {{320, 900}, 4},  // on the vertical line: left
        {{600, 480}, 2},                   // on the horizontal line: upper
        {{nan, 100}, 0}, {{100, nan}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::quadrant(kCentre, c.p), c.quadrant) << c.p.x << "," << c.p.y;
    }
}

// Each pair holds the corner before and the corner after in clockwise order, so corner 1 has 4
// before it and 2 after it. Numbers that are no corner give {0, 0}.
TEST(MatchRulesGeometry, NeighbouringCornersRunClockwise) {
    const std::map<int, R::AdjacentCorners> expected = {
        {1, {4, 2}}, {2, {1, 3}}, {3, {2, 4}}, {4, {3, 1}}, {0, {0, 0}}, {7, {0, 0}},
    };
    for (const auto& [corner, adjacent] : expected) {
        EXPECT_EQ(R::adjacentCorners(corner), adjacent) << corner;
    }
}

// Left is the next lower index and right the next higher, closing into a ring. Index 0 is the case
// to watch: in C++ a plain (0 - 1) % 5 is -1, not 4.
TEST(MatchRulesGeometry, NeighboursByIdWrapAround) {
    EXPECT_EQ(R::leftIndex(0, 5), 4);
    EXPECT_EQ(R::leftIndex(3, 5), 2);
    EXPECT_EQ(R::rightIndex(4, 5), 0);
    EXPECT_EQ(R::rightIndex(1, 3), 2);
    EXPECT_EQ(R::leftIndex(0, 3), 2);
    EXPECT_EQ(R::rightIndex(2, 3), 0);
}

TEST(MatchRulesGeometry, ConesFirstUnscaledThenScaled) {
    // A 50 x 40 cone at scale 0.8 is 40 x 32; the first cone is placed before it is scaled.
    const auto cones = R::conePositions(kCentre, 50, 40, 40, 32);
    // Only this cone uses the unscaled halves, 25 and 20, which puts it at (75, 220). The top
    // right cone uses the scaled 20 and 16 and lands at (540, 224), so the two are not at the same
    // height.
    EXPECT_EQ(cones[0], (Point{320 - 240 - 25 + 20, 480 - 240 - 20}));
    EXPECT_EQ(cones[1], (Point{320 + 240 - 20, 480 - 240 - 16}));
    // The two lower cones stand 30 further out than the upper right one's rule would put them, one
    // to the right and one to the left.
    EXPECT_EQ(cones[2], (Point{320 + 240 - 20 + 30, 480 + 240 - 16}));
    EXPECT_EQ(cones[3], (Point{320 - 240 - 20 - 30, 480 + 240 - 16}));
    // Half sizes are cut towards zero.
    const auto odd = R::conePositions(kCentre, 51, 41, 40.8f, 32.8f);
    // The halves 25.5, 20.5, 20.4 and 16.4 become 25, 20, 20 and 16, so the slightly larger cone
    // lands on the same spots. Rounding to nearest would move the first cone.
    EXPECT_EQ(odd[0], cones[0]);
    EXPECT_EQ(odd[1], cones[1]);
}

TEST(MatchRulesRespacing, FiveFiguresEvenlyAroundTheUser) {
    const double u = 100, a = 72;
    // The user's figure is index 1 and keeps its angle; the others follow as user + (index - 1) *
    // step. Index 0 gives 100 - 72 = 28 and index 4 gives 100 + 3 * 72 = 316.
    EXPECT_DOUBLE_EQ(R::respacedAngle(0, u, a), 28);
    EXPECT_DOUBLE_EQ(R::respacedAngle(2, u, a), 172);
    EXPECT_DOUBLE_EQ(R::respacedAngle(3, u, a), 244);
    EXPECT_DOUBLE_EQ(R::respacedAngle(4, u, a), 316);
    // Not brought into 0..360.
    EXPECT_DOUBLE_EQ(R::respacedAngle(4, 330, a), 546);
    EXPECT_DOUBLE_EQ(R::respacedAngle(0, 10, a), -62);
}

// The phantom lies on the ray from the first point through the tap, 200 past the tap rather than
// 200 from the start. From (100, 100) through (100, 50) it ends at y 50 - 200 = -150, so it may
// leave the canvas.
TEST(MatchRulesTaps, PhantomLies200BeyondTheTap) {
    struct Case {
        Point e, t, phantom;
    };
    const Case cases[] = {
        {{0, 0}, {100, 0}, {300, 0}},
        {{100, 100}, {100, 50}, {100, -150}},
        {{0, 0}, {30, 40}, {150, 200}},   // 50 + 200 = 250 along (0.6, 0.8)
        {{10, 10}, {10, 10}, {210, 10}},  // no direction: along the x axis
    };
    for (const auto& c : cases) {
        const Point p = R::phantomBeyond(c.e, c.t);
        EXPECT_NEAR(p.x, c.phantom.x, 1e-3);
        EXPECT_NEAR(p.y, c.phantom.y, 1e-3);
    }
}

TEST(MatchRulesTaps, NearestTeamMateWithinReach) {
    const std::vector<Point> targets = {{100, 100}, {300, 100}, {100, 300}, {200, 100}};
    struct Case {
        Point tap;
        // An index into the list of targets, like the result; nullopt excludes nobody.
        std::optional<std::size_t> excluded;
        double reach;
        std::optional<std::size_t> chosen;
    };
    // The reach is strict and a tie goes to the lower index. The last row is a tie too: figures 1
    // and 2 are both exactly 1000 from (900, 900), and 1 is chosen.
    const Case cases[] = {
        {{110, 100}, std::nullopt, 200, 0},
        {{110, 100}, 0, 200, 3},                        // the excluded figure is skipped
        {{150, 100}, std::nullopt, 200, 0},             // equal distance to 0 and 3: the earlier
        {{250, 100}, std::nullopt, 200, 1},             // equal to 1 and 3: the earlier again
        {{100, 500}, std::nullopt, 200, std::nullopt},  // exactly 200 from figure 2: out
        {{100, 499}, std::nullopt, 200, 2},
        {{900, 900}, std::nullopt, 200, std::nullopt},
        {{900, 900}, std::nullopt, 2000, 1},  // lessons reach much further
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::nearestWithin(targets, c.excluded, c.tap, c.reach), c.chosen)
            << c.tap.x << "," << c.tap.y;
    }
}

// The first decision of a 3v1: figure 2 frozen at (281, 680) on its way to (520, 680), the
// user's figure 1 excluded. Spots decide first; only with none within reach does a figure's
// drawn place count.
TEST(MatchRulesTaps, APassTapChoosesByTheSpotsThenByWhereTheFiguresAreDrawn) {
    const std::vector<Point> targets = {{120, 280}, {520, 280}, {520, 680}};
    const std::vector<Point> drawn = {{120, 280}, {520, 280}, {281, 680}};
    struct Case {
        const char* what;
        Point tap;
        std::optional<std::size_t> chosen;
    };
    // For the tap in the middle, the free spots are about 283 away and figure 2's drawn place
    // about 204, so both rounds come up empty. For the tap at (520, 300), figure 1 is only 20 away
    // but stays excluded in both rounds.
    const Case cases[] = {
        {"on figure 2 where it stands", {281, 680}, 2},
        {"on figure 0, standing on its spot", {125, 290}, 0},
        {"near figure 2's spot", {500, 700}, 2},
        {"near the user's own figure: excluded", {520, 300}, std::nullopt},
        {"empty grass in the middle", {320, 480}, std::nullopt},
        {"empty grass on the right", {600, 480}, std::nullopt},
        {"199 from figure 2's drawn place", {281, 879}, 2},
        {"200 from it: out", {281, 880}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::passReceiver(targets, drawn, 1, c.tap, R::TAP_REACH), c.chosen) << c.what;
    }
    // A spot within reach wins over a figure drawn nearer: figure 0 drawn at (300, 480) but
    // heading for (120, 280); figure 2 standing on its spot.
    const std::vector<Point> heading = {{120, 280}, {520, 280}, {400, 560}};
    const std::vector<Point> drawnNear = {{300, 480}, {520, 280}, {400, 560}};
    // Figure 0 is drawn 20 from the tap, but its spot is about 283 away. Figure 2's spot is about
    // 113 away, which is within reach and settles it before drawn places are looked at.
    EXPECT_EQ(R::passReceiver(heading, drawnNear, 1, {320, 480}, R::TAP_REACH), 2u);
    // Two figures drawn within reach and no spot: the nearer.
    const std::vector<Point> far = {{0, 0}, {520, 280}, {640, 960}};
    const std::vector<Point> both = {{200, 480}, {520, 280}, {420, 480}};
    // From x 330 the drawn figures are 130 and 90 away, so 2 wins; from x 300 they are 100 and 120
    // away, so 0 does.
    EXPECT_EQ(R::passReceiver(far, both, 1, {330, 480}, R::TAP_REACH), 2u);
    EXPECT_EQ(R::passReceiver(far, both, 1, {300, 480}, R::TAP_REACH), 0u);
}

// The limit itself is still allowed; a position is wrong only when it is more than 340 from the
// figure.
TEST(MatchRulesTaps, WrongPositionBeyond340) {
    EXPECT_FALSE(R::isWrongPosition({0, 0}, {340, 0}));
    EXPECT_TRUE(R::isWrongPosition({0, 0}, {340.5f, 0}));
    EXPECT_TRUE(R::isWrongPosition({100, 100}, {441, 100}));  // 341 away
}

// With several defenders the smallest distance counts. The defender at (103, 4) is 4 from the
// extended line but 5 from the segment's end, which tells the two measures apart.
TEST(MatchRulesPassLine, ClearanceIsTheNearestDefenderToTheSegment) {
    const Point from{0, 0}, to{100, 0};
    EXPECT_DOUBLE_EQ(R::passLineClearance(from, to, {{50, 30}}), 30);
    EXPECT_DOUBLE_EQ(R::passLineClearance(from, to, {{50, 30}, {50, -12}}), 12);
    // Beyond the receiver counts to its end, not to the line.
    EXPECT_DOUBLE_EQ(R::passLineClearance(from, to, {{103, 4}}), 5);
    // Never above 1000, also with nobody near or nobody at all.
    EXPECT_DOUBLE_EQ(R::passLineClearance(from, to, {{5000, 5000}}), 1000);
    EXPECT_DOUBLE_EQ(R::passLineClearance(from, to, {}), 1000);
}

// A defender exactly at the reach does not get the ball, so each limit is tried on the value and
// just inside it.
TEST(MatchRulesPassLine, ReachIs32AndStrict) {
    const double reach = R::reach(R::objectScaleFor(3));
    EXPECT_DOUBLE_EQ(reach, 32);
    const Point ball{200, 200};
    EXPECT_FALSE(R::withinReach(ball, {232, 200}, reach));
    EXPECT_TRUE(R::withinReach(ball, {231.9f, 200}, reach));
    // A ball at the user's feet is taken within twice the reach.
    EXPECT_FALSE(R::withinReach(ball, {200, 264}, 2 * reach));
    EXPECT_TRUE(R::withinReach(ball, {200, 263.9f}, 2 * reach));
}

// A defender on the line is on neither side, so the pair does not count as opposite. Two defenders
// on the same side fail however far apart they are.
TEST(MatchRulesPassLine, DefendersOnOppositeSidesOfTheLine) {
    const Point ball{0, 0}, target{100, 0};
    EXPECT_TRUE(R::betweenDefenders(ball, target, {50, 20}, {50, -20}));
    EXPECT_FALSE(R::betweenDefenders(ball, target, {50, 20}, {80, 5}));
    // One on the line: no bonus.
    EXPECT_FALSE(R::betweenDefenders(ball, target, {50, 0}, {50, -20}));
    // The straight line, not the segment: beyond the target still counts.
    EXPECT_TRUE(R::betweenDefenders(ball, target, {300, 1}, {-300, -1}));
}

TEST(MatchRulesPoints, ReceiverChoiceAwards) {
    using A = R::Award;
    struct Case {
        const char* what;
        bool real;
        double c, best;
        bool mostOpen, split;
        int passCnt;
        std::vector<A> awards;
    };
    // Gold is 100 + 10 per pass and goes to a real team-mate above the reach of 32, or to any
    // choice within 30 of the best: 40 against 120 passes by the first rule, 20 against 49.9 by
    // the second. Green is 50 + 10 per pass, for a real and most open team-mate. The split bonus
    // is a flat 500. A choice that earns no gold earns nothing else.
    const Case cases[] = {
        {"open team-mate, not the best",
         true,
         40,
         120,
         false,
         false,
         2,
         {{120, "+120", R::GOLD, 0, false}}},
        {"the most open team-mate",
         true,
         120,
         120,
         true,
         false,
         2,
         {{120, "+120", R::GOLD, 0, false}, {70, "+70", R::GREEN, -40, false}}},
        {"most open, between the two defenders",
         true,
         120,
         120,
         true,
         true,
         0,
         {{100, "+100", R::GOLD, 0, false},
          {50, "+50", R::GREEN, -40, false},
          {500, "+500", R::GREEN, -40, true}}},
        {"blocked team-mate, far from the best", true, 32, 100, false, false, 0, {}},
        {"blocked but within 30 of the best",
         true,
         20,
         49.9,
         false,
         false,
         1,
         {{110, "+110", R::GOLD, 0, false}}},
        {"phantom within 30 of the best",
         false,
         200,
         180,
         false,
         false,
         3,
         {{130, "+130", R::GOLD, 0, false}}},
        {"phantom far from the best", false, 1000, 100, false, false, 3, {}},
        {"phantom never gets the green bonus",
         false,
         100,
         100,
         true,
         false,
         0,
         {{100, "+100", R::GOLD, 0, false}}},
        {"a poor choice gets no split bonus either", true, 10, 200, false, true, 0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::receiverChoiceAwards(c.real, c.c, c.best, c.mostOpen, c.split, c.passCnt, 32),
                  c.awards)
            << c.what;
    }
}

// A position is accepted when it is at least as open as before or is more than 50 clear, and pays
// 50 + 10 * 2 = 70 for two passes. The second flag of the verdict is set on a refusal without any
// draw, and on an open position only when the drawn number is above 0.7.
TEST(MatchRulesPoints, PositionChoiceVerdicts) {
    struct Case {
        const char* what;
        double before, after, random;
        R::PositionVerdict verdict;
        // Whether the rule may ask for a random number at all. It does so only when the new
        // position is more than 50 clear, so blocked positions must leave the generator untouched.
        bool drew;
    };
    const Case cases[] = {
        {"better but still blocked", 20, 30, 0.9, {true, false, 70}, false},
        {"equal counts as better", 20, 20, 0.9, {true, false, 70}, false},
        {"worse and within 50", 45, 40, 0.9, {false, true, 0}, false},
        {"worse but open", 300, 60, 0.71, {true, true, 70}, true},
        {"open, no designation at 0.7", 20, 60, 0.7, {true, false, 70}, true},
        {"exactly 50 is not open", 60, 50, 0.9, {false, true, 0}, false},
    };
    for (const auto& c : cases) {
        bool drew = false;
        // The callback records that it was called, so the test sees the draw itself and not just
        // its effect on the verdict.
        const auto verdict = R::positionVerdict(c.before, c.after, 2, [&] {
            drew = true;
            return c.random;
        });
        EXPECT_EQ(verdict, c.verdict) << c.what;
        EXPECT_EQ(drew, c.drew) << c.what;
    }
}

// The second argument is the pass count, worth 10 points each on top of the base: 50 + 70 = 120
// and 100 + 120 = 220.
TEST(MatchRulesPoints, AwardsGrowWithPasses) {
    EXPECT_EQ(R::award(50, 0), 50);
    EXPECT_EQ(R::award(50, 7), 120);
    EXPECT_EQ(R::award(100, 12), 220);
}

// The bands are 0 to 0.3, 0.3 to 0.6 and 0.6 to 1, in the order kick1, kick3, kick2. Each lower
// edge belongs to its own band, so 0.3 is already kick3.
TEST(MatchRulesPassing, KickSoundShares) {
    EXPECT_STREQ(R::kickSound(0), "kick1Snd");
    EXPECT_STREQ(R::kickSound(0.2999), "kick1Snd");
    EXPECT_STREQ(R::kickSound(0.3), "kick3Snd");
    EXPECT_STREQ(R::kickSound(0.5999), "kick3Snd");
    EXPECT_STREQ(R::kickSound(0.6), "kick2Snd");
    EXPECT_STREQ(R::kickSound(0.9999), "kick2Snd");

    // The fixed seed makes the run repeatable. With 100000 draws the standard deviation of a share
    // is about 0.0015, so a tolerance of 0.01 leaves ample room.
    engine::Random random(7);
    std::map<std::string, int> counts;
    const int n = 100000;
    for (int i = 0; i < n; ++i) ++counts[R::kickSound(random.next())];
    EXPECT_NEAR(counts["kick1Snd"] / double(n), 0.3, 0.01);
    EXPECT_NEAR(counts["kick3Snd"] / double(n), 0.3, 0.01);
    EXPECT_NEAR(counts["kick2Snd"] / double(n), 0.4, 0.01);
}

TEST(MatchRulesPassing, IdleRuleSendsTheThirdPassToTheUser) {
    // Each pass asks twice: at the start of the kick, then at the release.
    int count = 0;
    std::vector<int> waits;
    std::vector<bool> toUser;
    for (int pass = 0; pass < 3; ++pass) {
        // The second argument tells the start of the kick (false) from the release (true). The
        // count passes from one question to the next and on to the following pass, so the order of
        // the two calls matters.
        count = R::nextIdleCount(false, false, count);
        count = R::nextIdleCount(false, true, count);
        // The count is read only after both questions, when it is final for this pass.
        toUser.push_back(R::idlePassToUser(count));
        waits.push_back(R::receiverMinWait(count));
    }
    EXPECT_EQ(toUser, (std::vector<bool>{false, false, true}));
    // The receiver of the second pass waits 700 ms before it passes.
    EXPECT_EQ(waits, (std::vector<int>{50, 700, 700}));
    // A move resets the count, even at the release question.
    EXPECT_EQ(R::nextIdleCount(true, true, 5), 0);
    // The reset does not depend on which of the two questions is asked.
    EXPECT_EQ(R::nextIdleCount(true, false, 5), 0);
}

// The spot lies to the other side of the given point horizontally but on the same side vertically:
// a left corner sends it 150 to the right, a right corner 100 to the left, an upper corner 100 up
// and a lower one 100 down.
TEST(MatchRulesPassing, IdlePhantomSpotByCorner) {
    const Point c{100, 100};
    EXPECT_EQ(R::idlePhantomSpot(c, 1), (Point{250, 0}));
    EXPECT_EQ(R::idlePhantomSpot(c, 2), (Point{0, 0}));
    EXPECT_EQ(R::idlePhantomSpot(c, 3), (Point{0, 200}));
    EXPECT_EQ(R::idlePhantomSpot(c, 4), (Point{250, 200}));
    EXPECT_EQ(R::idlePhantomSpot(c, 0), (Point{0, 0}));  // five figures stand on no corner
}

TEST(MatchRulesClocks, BlitzClockTexts) {
    // The text is seconds and hundredths, without minutes, so 60000 ms reads 60:00. Hundredths are
    // cut, not rounded: 9573 gives 09:57 and 999 gives 00:99. Penalties can push the time below
    // zero, which shows as 00:00.
    const std::map<int, std::string> texts = {
        {40000, "40:00"}, {10005, "10:00"}, {9573, "09:57"},  {999, "00:99"},
        {0, "00:00"},     {-2500, "00:00"}, {60000, "60:00"}, {100, "00:10"},
    };
    for (const auto& [ms, text] : texts) EXPECT_EQ(R::blitzClockText(ms), text) << ms;
}

TEST(MatchRulesClocks, DecisionTimesOverElevenDecisions) {
    // The start value is never handed out: the first decision already gets 7.5 - 0.5 = 7.0.
    double allowed = 7.5;
    std::vector<double> times;
    for (int i = 0; i < 13; ++i) {
        allowed = R::nextAllowedTime(allowed);
        times.push_back(allowed);
    }
    // The eleventh decision reaches 7.5 - 11 * 0.5 = 2.0, and the two after it show that the time
    // stays there. Exact comparison works because multiples of 0.5 have no rounding error in a
    // double.
    EXPECT_EQ(times, (std::vector<double>{7.0, 6.5, 6.0, 5.5, 5.0, 4.5, 4.0, 3.5, 3.0, 2.5, 2.0,
                                          2.0, 2.0}));
}

}  // namespace
}  // namespace training
