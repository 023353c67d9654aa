#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlayerTestSupport.h"

namespace training::test {
namespace {

using engine::Point;

TEST(PlayerFacing, DirectionIndexOverEveryRangeAndItsBoundaries) {
    struct Case {
        double a;
        int direction;
    };
    // Each sector is 45 degrees wide, centred on a multiple of 45, and owns its lower edge: 22.5
    // already belongs to 2, and 337.5 wraps round to 1.
    const Case cases[] = {
        {0, 1},
        {22, 1},
        {22.5, 2},
        {67, 2},
        {67.5, 3},
        {112, 3},
        {112.5, 4},
        {157, 4},
        {157.5, 5},
        {180, 5},
        {202, 5},
        {202.5, 6},
        {247, 6},
        {247.5, 7},
        {292, 7},
        {292.5, 8},
        {337, 8},
        {337.5, 1},
        {359.9, 1},
        {360, 1},
        // Outside 0..360 the value is brought back first.
        {-10, 1},
        {-30, 8},
        {-360, 1},
        {370, 1},
        {450, 3},
        {720, 1},
        {-90, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Player::directionIndex(c.a), c.direction) << "a = " << c.a;
    }
}

TEST(PlayerFacing, ValuesThatAreNoAngleFaceLeft) {
    // NaN and infinity have no place on the circle, so they need a fixed answer that is still a
    // valid index: the direction also picks entries from tables such as ballToRotation.
    EXPECT_EQ(Player::directionIndex(std::numeric_limits<double>::quiet_NaN()), 1);
    EXPECT_EQ(Player::directionIndex(std::numeric_limits<double>::infinity()), 1);
    EXPECT_EQ(Player::directionIndex(-std::numeric_limits<double>::infinity()), 1);
}

// Screen y grows downward, so above means a smaller y. Each direction compares one axis, and
// strictly: for direction 1 a target straight to the left has an equal y and gives Left.
TEST(PlayerFacing, WalkBecomesRightOnlyOnTheSideOfEachRow) {
    const Point at{100, 100};
    const Point above{100, 50}, below{100, 150}, left{50, 100}, right{150, 100};
    struct Case {
        int direction;
        Point target;
        AnimationType side;
    };
    constexpr auto L = AnimationType::Left, R = AnimationType::Right;
    const Case cases[] = {
        // 1, 2 and 8: a target above gives Right.
        {1, above, R},
        {1, below, L},
        {1, left, L},
        {1, at, L},
        {2, above, R},
        {2, below, L},
        {2, at, L},
        {8, above, R},
        {8, below, L},
        {8, at, L},
        // 3: a target to the right; level with the figure gives Left.
        {3, right, R},
        {3, left, L},
        {3, above, L},
        {3, at, L},
        // 4, 5 and 6: a target below.
        {4, below, R},
        {4, above, L},
        {4, at, L},
        {5, below, R},
        {5, above, L},
        {5, right, L},
        {6, below, R},
        {6, above, L},
        {6, at, L},
        // 7: a target to the left.
        {7, left, R},
        {7, right, L},
        {7, below, L},
        {7, at, L},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Player::walkSide(c.direction, at, c.target), c.side)
            << "direction " << c.direction << " target " << c.target.x << "," << c.target.y;
    }
}

class PlayerOrientation : public MatchTest {};

TEST_F(PlayerOrientation, FacingIsTheAngleToTheTargetPlus180) {
    auto p = makeDefender();
    struct Case {
        Point to;
        double a;
        int direction;
    };
    const Point from{200, 200};
    // Up-right is atan2(-100, 100) = -45, plus 180 gives 135 and direction 4. A target to the left
    // gives 360, not 0, and still maps to 1.
    const Case cases[] = {
        {{300, 200}, 180, 5},  // target right: faces right
        {{100, 200}, 360, 1},  // target left
        {{200, 100}, 90, 3},   // target above: faces up
        {{200, 300}, 270, 7},  // target below
        {{300, 100}, 135, 4},  // up-right
        {{200, 200}, 180, 5},  // on the spot: atan2(0, 0) is 0
    };
    for (const auto& c : cases) {
        p->orientToTarget(from, c.to);
        EXPECT_NEAR(p->facing(), c.a, 1e-9) << c.to.x << "," << c.to.y;
        EXPECT_EQ(p->getDirection(), c.direction);
    }
}

TEST_F(PlayerOrientation, TurningChangesNoClipUntilTheNextAnimation) {
    auto p = makeDefender();
    const auto clip = p->animation_mc;
    ASSERT_EQ(p->currentRotation, 1);  // never turned: facing left, the side sheet mirrored
    ASSERT_LT(clip->scaleX(), 0);
    p->orientToTarget(p->position, {p->position.x + 50, p->position.y});
    EXPECT_EQ(p->animation_mc, clip);
    EXPECT_LT(p->animation_mc->scaleX(), 0);
    EXPECT_EQ(p->currentRotation, 1);
    p->setAnimation(AnimationType::Idle);
    // Facing right: the same side sheet's clip (each figure keeps one per animation and
    // sheet), now unmirrored.
    EXPECT_GT(p->animation_mc->scaleX(), 0);
    EXPECT_EQ(p->currentRotation, 5);
}

TEST_F(PlayerOrientation, TeamFigureFacesTheCentreFromItsPlaceOnTheCircle) {
    auto team = makeTeam({0, 90, 180, 270});
    // At 0 degrees (right of the centre) the centre lies to the left.
    EXPECT_EQ(team[0]->currentRotation, 1);
    EXPECT_EQ(team[1]->currentRotation, 3);  // below the centre: faces up
    EXPECT_EQ(team[2]->currentRotation, 5);
    EXPECT_EQ(team[3]->currentRotation, 7);
    EXPECT_NEAR(team[1]->position.x, 320, 1e-3);
    // At 90 degrees the circle of radius 240 gives y = 480 + 240 = 720; the tolerance covers
    // rounding to float.
    EXPECT_NEAR(team[1]->position.y, 720, 1e-3);
    EXPECT_EQ(team[1]->targetPosition, team[1]->position);
}

}  // namespace
}  // namespace training::test
