/*
 * Checks the passing lanes in two stages: first which lanes the defenders cut and where, then the
 * line segments drawn for them. A lane is judged by the defender nearest to the segment from ball
 * to team-mate, and that result decides between a solid line and dashes with a cross. One shared
 * layout of ball, team-mates and defenders serves both stages, so moving a point there changes the
 * expected values in several tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/platform/Log.h"
#include "training/feedback/LaneDrawing.h"
#include "training/feedback/Lanes.h"

namespace training {
namespace {

using engine::Point;
// The defender cases at y 131.5, 132 and 132.5 lie around this distance from a lane at y 100, so
// they must move with it.
constexpr double kReach = 32;

// A distance equal to the reach still blocks. Distance is taken to the segment, not to the endless
// line: a defender at (320, 100) is nearest to the end (300, 100), 20 away, and blocks, while one
// at (60, 90) is about 41 from the start and does not.
TEST(LanesTest, OneDefenderOnInsideAtAndOutsideTheReach) {
    // One lane from (100, 100) to (300, 100); the defender moves off it.
    struct Case {
        const char* what;
        std::vector<Point> defenders;
        bool open;
        std::optional<Point> cut;
    };
    const Case cases[] = {
        {"on the line", {{200, 100}}, false, Point{200, 100}},
        {"just inside the reach", {{200, 131.5f}}, false, Point{200, 100}},
        {"exactly at the reach", {{200, 132}}, false, Point{200, 100}},
        {"just outside the reach", {{200, 132.5f}}, true, std::nullopt},
        {"near the receiver's spot, past its end", {{320, 100}}, false, Point{300, 100}},
        {"behind the ball", {{60, 90}}, true, std::nullopt},
        {"no defender at all", {}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto lanes = Lanes::of({100, 100}, {{7, {300, 100}}}, c.defenders, kReach, 7);
        ASSERT_EQ(lanes.size(), 1u) << c.what;
        EXPECT_EQ(lanes[0].open, c.open) << c.what;
        EXPECT_EQ(lanes[0].cut, c.cut) << c.what;
        EXPECT_TRUE(lanes[0].chosen) << c.what;
    }
}

// The ball in the middle, four team-mates around it, defender A on the right lane and B 20
// off the lane down (A is 100 from it, so B cuts it).
const Point kBall{320, 300};
// The ids skip 1, so an id differs from its index in the list and mixing the two up shows in the
// results.
const std::vector<Lanes::Mate> kMates{
    {0, {120, 300}}, {2, {520, 300}}, {3, {320, 700}}, {4, {320, 100}}};
const std::vector<Point> kDefenders{{420, 300}, {300, 500}};

// Lanes come back in the order of the team-mates. The left and up lanes are open with a clearance
// of 100 because defender A's nearest point on both is the ball itself. An open lane carries no
// cut, and the JSON holds just id, open and chosen.
TEST(LanesTest, EveryTeamMatesLaneWithTheChosenOneAndItsCut) {
    const auto lanes = Lanes::of(kBall, kMates, kDefenders, kReach, 2);
    const std::vector<Lane> expected{
        {0, kBall, {120, 300}, 100, true, false, std::nullopt},
        {2, kBall, {520, 300}, 0, false, true, Point{420, 300}},
        {3, kBall, {320, 700}, 20, false, false, Point{320, 500}},
        {4, kBall, {320, 100}, 100, true, false, std::nullopt},
    };
    EXPECT_EQ(lanes, expected);
    EXPECT_EQ(Lanes::toJson(lanes), nlohmann::json::parse(R"([
        {"id": 0, "open": true, "chosen": false}, {"id": 2, "open": false, "chosen": true},
        {"id": 3, "open": false, "chosen": false}, {"id": 4, "open": true, "chosen": false}])"));

    // No team-mate chosen (a tap near nobody, or the clock ran out).
    for (const auto& l : Lanes::of(kBall, kMates, kDefenders, kReach, std::nullopt)) {
        // An absent choice must not be taken for id 0, which is a real team-mate here.
        EXPECT_FALSE(l.chosen) << l.id;
    }
    EXPECT_EQ(Lanes::toJson({}), nlohmann::json::array());
}

// The size check returns from this helper before the loop could index past the shorter list; the
// calling test carries on.
void expectSegments(const std::vector<Segment>& got, const std::vector<Segment>& want,
                    const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].a.x, want[i].a.x, 1e-4) << what << " dash " << i;
        EXPECT_NEAR(got[i].a.y, want[i].a.y, 1e-4) << what << " dash " << i;
        EXPECT_NEAR(got[i].b.x, want[i].b.x, 1e-4) << what << " dash " << i;
        EXPECT_NEAR(got[i].b.y, want[i].b.y, 1e-4) << what << " dash " << i;
    }
}

// Dashes start every dash + gap units and are clipped at the end: 18 and 12 over 100 give starts
// at 0, 30, 60 and 90, the last only 10 long. Over 60 the third start falls on the end itself and
// is dropped. The slanted lane is 50 long, so each 10 units move by (6, 8).
TEST(LaneDrawingTest, DashesStartAtTheBallAndStopAtTheSpot) {
    struct Case {
        const char* what;
        Point a, b;
        float dash, gap;
        std::vector<Segment> dashes;
    };
    const std::vector<Case> cases = {
        {"the last dash cut short",
         {0, 0},
         {100, 0},
         18,
         12,
         {{{0, 0}, {18, 0}}, {{30, 0}, {48, 0}}, {{60, 0}, {78, 0}}, {{90, 0}, {100, 0}}}},
        {"a gap ending on the spot adds no empty dash",
         {0, 0},
         {60, 0},
         18,
         12,
         {{{0, 0}, {18, 0}}, {{30, 0}, {48, 0}}}},
        {"a slanted lane",
         {0, 0},
         {30, 40},
         10,
         10,
         {{{0, 0}, {6, 8}}, {{12, 16}, {18, 24}}, {{24, 32}, {30, 40}}}},
        {"backwards and upwards",
         {100, 100},
         {100, 55},
         15,
         5,
         {{{100, 100}, {100, 85}}, {{100, 80}, {100, 65}}, {{100, 60}, {100, 55}}}},
        {"shorter than a dash", {5, 5}, {5, 15}, 18, 12, {{{5, 5}, {5, 15}}}},
        {"no length", {5, 5}, {5, 5}, 18, 12, {}},
    };
    for (const auto& c : cases) {
        expectSegments(LaneDrawing::dashes(c.a, c.b, c.dash, c.gap), c.dashes, c.what);
    }
    engine::MisuseTolerated tolerated;
    expectSegments(LaneDrawing::dashes({0, 0}, {50, 0}, 0, 12), {{{0, 0}, {50, 0}}},
                   "no dash length: drawn solid");
}

TEST(LaneDrawingTest, CrossBarsMeetAtTheCutAt45DegreesToTheLane) {
    // The size is the length of a whole bar, about 28.28, measured from tip to tip.
    const double size = 2 * std::sqrt(200.0);  // each half bar 10 by 10 on a level lane
    const auto level = LaneDrawing::cross({50, 0}, {0, 0}, {100, 0}, static_cast<float>(size));
    expectSegments({level.begin(), level.end()}, {{{40, -10}, {60, 10}}, {{40, 10}, {60, -10}}},
                   "a level lane");

    // The point (7, 9) lies on none of these lanes, so the bars must be centred on the point
    // given, not on its projection. The last lane has no length.
    const std::pair<Point, Point> lanes[] = {
        {{0, 0}, {0, 100}}, {{0, 0}, {100, 100}}, {{10, 20}, {-50, 55}}, {{3, 3}, {3, 3}}};
    for (const auto& [a, b] : lanes) {
        const Point at{7, 9};
        // Two equal ends give no direction, so the cross is expected as on a level lane.
        const double laneAngle = a == b ? 0.0 : Segment{a, b}.angle();
        for (const Segment& bar : LaneDrawing::cross(at, a, b, 28)) {
            EXPECT_NEAR(bar.length(), 28, 1e-3);
            EXPECT_NEAR((bar.a.x + bar.b.x) / 2, at.x, 1e-4);
            EXPECT_NEAR((bar.a.y + bar.b.y) / 2, at.y, 1e-4);
            // The absolute cosine accepts 45 and 135 degrees alike, so either bar passes whichever
            // end comes first.
            EXPECT_NEAR(std::fabs(std::cos(bar.angle() - laneAngle)), std::sqrt(0.5), 1e-5);
        }
    }
}

// Colour follows open or blocked, while width follows the choice. Index 0 is the open lane to
// team-mate 0, and index 1 the blocked, chosen lane to team-mate 2.
TEST(LaneDrawingTest, OpenSolidGreenBlockedDashedRedWithCrossChosenThicker) {
    const auto lanes = Lanes::of(kBall, kMates, kDefenders, kReach, 2);

    const auto open = LaneDrawing::stroke(lanes[0]);
    EXPECT_EQ(open.color, LaneDrawing::OPEN_COLOR);
    EXPECT_EQ(open.width, LaneDrawing::WIDTH);
    EXPECT_EQ(open.segments, (std::vector<Segment>{{kBall, {120, 300}}}));

    const auto chosen = LaneDrawing::stroke(lanes[1]);  // 200 long, cut at (420, 300)
    EXPECT_EQ(chosen.color, LaneDrawing::BLOCKED_COLOR);
    EXPECT_EQ(chosen.width, LaneDrawing::CHOSEN_WIDTH);
    auto dashes = LaneDrawing::dashes(kBall, {520, 300}, LaneDrawing::DASH, LaneDrawing::GAP);
    const auto bars = LaneDrawing::cross({420, 300}, kBall, {520, 300}, LaneDrawing::CROSS);
    // The order matters to the comparison: dashes first, then the two bars of the cross.
    dashes.insert(dashes.end(), bars.begin(), bars.end());
    EXPECT_EQ(chosen.segments, dashes);
    // The expected list comes from the same helpers, so it would match even if no dashes were
    // made; this demands at least two besides the bars.
    EXPECT_GT(chosen.segments.size(), 3u);
}

}  // namespace
}  // namespace training
