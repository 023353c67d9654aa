/*
 * Checks a team figure's walk from order to arrival: where a tap or a move sends it, how far its
 * neighbours let it turn, how fast it goes and when it stops. An accepted order leaves the figure
 * in Moving with its target and velocity set; a later update turns that into DoMove with a
 * side-step clip, and the step that reaches the target puts it back in Wait. The home angle is
 * kept apart from the position, so one can change without the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestSupport.h"

namespace training::test {
namespace {

using engine::Point;

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// atan2 gives -180 to 180; the negative half is lifted to match the figures' own angles, so -90
// becomes 270.
double angleFromCentre(Point c, Point p) {
    return Utils::positiveAngle(std::atan2(p.y - c.y, p.x - c.x) * Utils::radToDegrees);
}

class PlayerMovement : public MatchTest {};

// The room left is the gap minus 30, taken from the neighbour on the step's side. With 50 ahead a
// step of 40 is cut to 20; with 20 ahead the room is -10, so the step reverses.
TEST_F(PlayerMovement, LimitMoveKeeps30DegreesFromTheNeighbourItWalksToward) {
    struct Case {
        double gapAhead;   // to the next figure in the list (larger angle)
        double gapBehind;  // to the previous one (smaller angle)
        double step;
        double limited;
    };
    const Case cases[] = {
        {20, 100, 10, -10},   // too close: the step turns away
        {100, 20, -10, 10},   // the same backwards
        {100, 100, 40, 40},   // room enough
        {100, 20, 40, 40},    // the figure behind does not hold a forward step back
        {20, 100, -40, -40},  // nor the one ahead a backward step
        {50, 100, 40, 20},    // cut to the clearance
        {100, 50, -40, -20}, {30, 100, 0, 0},  // a zero step counts as forward
        {25, 100, 0, -5},
    };
    for (const auto& c : cases) {
        const auto team = makeTeam({90 - c.gapBehind, 90, 90 + c.gapAhead});
        // The gap is measured between vectors cut to whole units: a tenth of a degree or so.
        EXPECT_NEAR(team[1]->limitMove(c.step), c.limited, 0.15)
            << "ahead " << c.gapAhead << " behind " << c.gapBehind << " step " << c.step;
        // makeTeam appends to the match's list and returns the whole of it, so figures left over
        // would make team[1] a figure of an earlier case.
        for (auto& p : game().outPlayers) p->disposeMe();
        game().outPlayers.clear();
    }
}

TEST_F(PlayerMovement, TryPlayerMoveTakesTheShorterWayAndNormalisesTheAngle) {
    struct Case {
        double from;
        double tapAt;
        bool limited;
        double angle;
    };
    // With three figures maxAngle is 360 / 3 / 2.5 = 48. From 200 to 100 the shorter way is -100,
    // limited to -48, which ends at 152.
    const Case cases[] = {
        {350, 10, false, 10},                          // +20 across 0
        {350, 10, true, 10},   {10, 350, false, 350},  // -20 back across 0
        {0, 90, false, 90},    {0, 90, true, 48},      // cut to maxAngle (three figures)
        {200, 100, true, 152},
    };
    for (const auto& c : cases) {
        const auto team = makeTeam({c.from - 120, c.from, c.from + 120});
        const double r = Utils::degreesToRad * c.tapAt;
        team[1]->tryPlayerMove({static_cast<float>(kCentre.x + 240 * std::cos(r)),
                                static_cast<float>(kCentre.y + 240 * std::sin(r))},
                               c.limited);
        // The tap is a float point: its angle is good to about 1e-5 degrees.
        EXPECT_NEAR(team[1]->angle(), c.angle, 1e-4) << c.from << " -> " << c.tapAt;
        EXPECT_GE(team[1]->angle(), 0);
        EXPECT_LE(team[1]->angle(), 360);
        EXPECT_EQ(team[1]->state, PlayerState::Moving);
        EXPECT_NEAR(angleFromCentre(kCentre, team[1]->targetPosition), std::fmod(c.angle, 360),
                    1e-3);
        for (auto& p : game().outPlayers) p->disposeMe();
        game().outPlayers.clear();
    }
}

TEST_F(PlayerMovement, TryPlayerMoveKeepsTheRunNearTheCircleAndRespacesTheSide) {
    const auto team = makeTeam({0, 120, 240});
    team[1]->tryPlayerMove({kCentre.x - 50, kCentre.y + 80}, false);  // well inside
    // The tap lies about 94 from the centre and is pushed out to 220; the next, about 424 away, is
    // pulled in to 260. The target thus stays within 20 of the circle's 240.
    EXPECT_NEAR(distance(kCentre, team[1]->targetPosition), 220, 1e-3);
    // The figure is still Moving from the first tap; it takes a second order because it is the
    // user's.
    team[1]->tryPlayerMove({kCentre.x - 300, kCentre.y + 300}, false);  // far outside
    EXPECT_NEAR(distance(kCentre, team[1]->targetPosition), 260, 1e-3);
    // The match re-spaced the others around the user's new home angle.
    EXPECT_NEAR(team[0]->angle(), team[1]->angle() - 120, 1e-6);
    EXPECT_NEAR(team[2]->angle(), team[1]->angle() + 120, 1e-6);
}

TEST_F(PlayerMovement, ComputerFigureWalkingRefusesMoveButTakesTheNewAngle) {
    const auto team = makeTeam({0, 120, 240});
    game().isTutorial = true;  // no re-spacing to overwrite the angle
    auto& mate = *team[2];
    mate.gotoPoint({mate.position.x + 100, mate.position.y});
    const Point target = mate.targetPosition;
    mate.move(200.0);
    EXPECT_EQ(mate.targetPosition, target);
    mate.tryPlayerMove({kCentre.x + 240, kCentre.y}, false);  // a tap at 0 degrees
    // From 240 the shorter way to 0 is +120, and the resulting 360 is not folded to 0.
    EXPECT_NEAR(mate.angle(), 360, 1e-6);
    EXPECT_EQ(mate.targetPosition, target);
    EXPECT_EQ(mate.state, PlayerState::Moving);
}

TEST_F(PlayerMovement, MoveIsAcceptedStandingPassingOrForTheUsersFigure) {
    struct Case {
        PlayerState state;
        int figure;
        bool accepted;
    };
    using S = PlayerState;
    // Figure 1 is the user's and takes an order even in mid-walk; figure 2 has to be standing or
    // passing.
    const Case cases[] = {
        {S::Wait, 2, true},    {S::Kick, 2, true},   {S::Moving, 2, false},
        {S::DoMove, 2, false}, {S::Moving, 1, true}, {S::DoMove, 1, true},
    };
    for (const auto& c : cases) {
        const auto team = makeTeam({0, 120, 240});
        auto& p = *team[static_cast<std::size_t>(c.figure)];
        p.state = c.state;
        p.move(30.0, 250.0);
        const Point expected{
            static_cast<float>(kCentre.x + 250 * std::cos(30 * Utils::degreesToRad)),
            static_cast<float>(kCentre.y + 250 * std::sin(30 * Utils::degreesToRad))};
        if (c.accepted) {
            EXPECT_NEAR(distance(p.targetPosition, expected), 0, 1e-3)
                << nameOf(c.state) << " " << c.figure;
            EXPECT_EQ(p.state, PlayerState::Moving);
            // An accepted move also draws a fresh wait, which has to pass before the walk starts.
            EXPECT_GE(p.waitForPass, 50);
            EXPECT_LE(p.waitForPass, 150);
        } else {
            EXPECT_EQ(p.targetPosition, p.position) << nameOf(c.state) << " " << c.figure;
            EXPECT_EQ(p.state, c.state);
        }
        for (auto& f : game().outPlayers) f->disposeMe();
        game().outPlayers.clear();
    }
}

TEST_F(PlayerMovement, WalkSpeedIsAFiftiethOfThePathWithinItsLimits) {
    struct Case {
        double length;
        bool gotoPoint;
        double speed;
    };
    // A fiftieth of 100 is 2, raised to 4; of 275 it is 5.5, kept. Long ways are capped at 7 for
    // gotoPoint and at 6 for move, so 500 does not give 10, nor 480 give 9.6.
    const Case cases[] = {
        {100, true, 4},  {275, true, 5.5},  {500, true, 7},
        {100, false, 4}, {290, false, 5.8}, {480, false, 6},
    };
    for (const auto& c : cases) {
        auto p = makeTeam({0, 90, 180})[1];  // at (320, 720)
        if (c.gotoPoint) {
            p->gotoPoint({p->position.x + static_cast<float>(c.length), p->position.y});
        } else {
            // A run to the opposite side passes through nothing but has its own length.
            const double a = 2 * std::asin(c.length / 2 / 240) * Utils::radToDegrees;
            // The angle a is the one whose chord on the circle has the wanted length: 480 gives
            // asin(1) = 90, doubled to 180, the opposite side.
            p->move(90 + a, 240.0);
        }
        EXPECT_NEAR(p->speed, c.speed, 1e-6) << c.length;
        EXPECT_NEAR(std::hypot(p->vx, p->vy), c.speed, 1e-6);
        for (auto& f : game().outPlayers) f->disposeMe();
        game().outPlayers.clear();
    }
}

TEST_F(PlayerMovement, WalkStepsOnlyOnClipFrames2To13) {
    auto p = makeTeam({0, 90, 180})[2];
    // 200 is far enough that the three stepping cases, at a speed of 4, do not arrive and end the
    // side-step clip early.
    p->gotoPoint({p->position.x, p->position.y - 200});
    p->update();  // the walk starts: side-step clip
    ASSERT_EQ(p->state, PlayerState::DoMove);
    ASSERT_TRUE(p->animationType == AnimationType::Left ||
                p->animationType == AnimationType::Right);
    struct Case {
        int frame;
        bool steps;
    };
    const Case cases[] = {{0, false}, {1, false},  {2, true},  {7, true},
                          {13, true}, {14, false}, {15, false}};
    for (const auto& c : cases) {
        p->animation_mc->setCurrentFrame(c.frame);
        const Point before = p->position;
        p->update();
        EXPECT_EQ(p->position != before, c.steps) << "frame " << c.frame;
    }
}

TEST_F(PlayerMovement, ArrivalIsNoticedOnlyInAFrameThatMoves) {
    auto p = makeTeam({0, 90, 180})[2];
    p->gotoPoint(p->position);  // already there
    p->update();
    ASSERT_EQ(p->state, PlayerState::DoMove);
    // Frame 14 is past the part of the clip that moves the figure, so the walk goes on although it
    // already stands on its target.
    p->animation_mc->setCurrentFrame(14);
    p->update();
    EXPECT_EQ(p->state, PlayerState::DoMove);
    p->animation_mc->setCurrentFrame(2);
    p->update();
    EXPECT_EQ(p->state, PlayerState::Wait);
    EXPECT_EQ(p->animationType, AnimationType::Idle);
}

TEST_F(PlayerMovement, WalkEndsExactlyOnTheTargetFacingTheHolder) {
    const auto team = makeTeam({0, 90, 180});
    game().playerWithBall = team[0];
    auto& p = *team[2];  // at (80, 480)
    const Point target{90.5f, 300.25f};
    p.gotoPoint(target);
    int steps = 0;
    while (p.state != PlayerState::Wait && steps < 600) {
        // The platform's step has to run too: it advances the clip, and without frames 2 to 13
        // coming round the figure would not move.
        step([&] { p.update(); });
        ++steps;
    }
    ASSERT_EQ(p.state, PlayerState::Wait);
    // Exact equality, because the last step lands on the target itself instead of stopping
    // somewhere within a step of it.
    EXPECT_EQ(p.position, target);
    // The holder stands right of the centre: the figure faces it.
    const double a = std::atan2(team[0]->position.y - target.y, team[0]->position.x - target.x) *
                         Utils::radToDegrees +
                     180;
    EXPECT_NEAR(p.facing(), a, 1e-6);
}

TEST_F(PlayerMovement, AWalkOrderedJustAfterReceivingWaitsForTheFigure) {
    auto p = makeTeam({0, 90, 180})[2];
    p->minWait = 50;
    p->gotBall();
    const int received = p->gotBallTime;
    p->gotoPoint({p->position.x, p->position.y - 100});
    // Read after the order, so that it is the value this walk really waits for.
    const int wait = p->waitForPass;
    int started = -1;
    while (p->state == PlayerState::Moving) {
        step([&] {
            // Taken before update, since step moves the clock only afterwards. One step is a
            // sixtieth of a second, hence the 17 milliseconds of slack below.
            const int now = static_cast<int>(Main::_instance->getTimer());
            p->update();
            if (p->state == PlayerState::DoMove) started = now;
        });
    }
    // The first step past the wait, counted from the reception, not from the order.
    EXPECT_GT(started - received, wait);
    EXPECT_LE(started - received, wait + 17);
}

TEST_F(PlayerMovement, InstantCornerStandsThereAndRemembersIt) {
    auto p = makeTeam({0, 120, 240})[0];
    p->gotoCorner(3, true);
    EXPECT_EQ(p->position, game().getCornerCoordinates(3));
    EXPECT_EQ(p->targetPosition, p->position);
    EXPECT_EQ(p->myCorner, 3);
    EXPECT_EQ(p->oldCorner, 3);
    EXPECT_EQ(p->state, PlayerState::Wait);
    EXPECT_DOUBLE_EQ(p->angle(), 0);  // placing on a point leaves the home angle
    p->gotoCorner(2);
    // myCorner changes with the order, while oldCorner keeps 3 as the figure is still on its way.
    EXPECT_EQ(p->myCorner, 2);
    EXPECT_EQ(p->oldCorner, 3);
    EXPECT_EQ(p->state, PlayerState::Moving);
    EXPECT_EQ(p->targetPosition, game().getCornerCoordinates(2));
}

}  // namespace
}  // namespace training::test
