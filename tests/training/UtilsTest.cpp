/*
 * Pins down the numeric helpers of Utils with hand-worked values: random ranges, distance to a
 * segment, angles, the side of a line and horizontal centring. The tests are independent small
 * tables or direct calls. The one piece of shared state is the random generator, which the first
 * test installs and takes out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/display/Quad.h"
#include "engine/platform/Random.h"
#include "training/Utils.h"

namespace training {
namespace {

TEST(UtilsRandRange, WholeBoundsCoverEveryValueAndNoMore) {
    // The fixed seed makes the draws repeatable. Utils is handed a pointer to this local, so it
    // must be set back to null before the test returns.
    engine::Random random(42);
    Utils::setRandom(&random);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const double v = Utils::randRange(50, 150);
        ASSERT_EQ(v, std::floor(v));
        ASSERT_GE(v, 50);
        ASSERT_LE(v, 150);
        seen.insert(static_cast<int>(v));
    }
    // Both bounds are included: 150 - 50 + 1 = 101 values. With 20000 draws each is expected about
    // 198 times, so a missing one means a wrong range.
    EXPECT_EQ(seen.size(), 101u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Utils::randRange(0, 0), 0);
    Utils::setRandom(nullptr);
}

struct SegmentCase {
    Point a, b, p;
    double distance;
};

TEST(UtilsPointToLineDistance, MeasuresToTheSegment) {
    const SegmentCase cases[] = {
        {{0, 0}, {10, 0}, {5, 3}, 3},   // above the middle
        {{0, 0}, {10, 0}, {14, 3}, 5},  // beyond b: to b, not to the line
        {{0, 0}, {10, 0}, {-3, 4}, 5},  // before a: to a
        {{0, 0}, {10, 0}, {0, 0}, 0},   // p on a
        {{2, 2}, {2, 2}, {2, 2}, 0},    // zero-length segment, p equal to a
    };
    for (const auto& c : cases) {
        // The function takes b by non-const reference and may change it, so it gets a copy of the
        // const case.
        Point b = c.b;
        EXPECT_NEAR(Utils::pointToLineDistance(c.a, b, c.p), c.distance, 1e-9)
            << "p=(" << c.p.x << "," << c.p.y << ")";
    }
}

TEST(UtilsPointToLineDistance, ZeroLengthSegmentMovesB) {
    Point a{4, 4}, b{4, 4};
    const double d = Utils::pointToLineDistance(a, b, {6, 4});
    // A zero-length segment is given a length by moving b one unit on both axes, and the caller
    // sees the change.
    EXPECT_EQ(b, (Point{5, 5}));
    // Nearest point of the segment (4,4)-(5,5) to (6,4) is (5,5)... projected: t = 1.
    EXPECT_NEAR(d, std::hypot(1.0, 1.0), 1e-6);
}

TEST(UtilsAngles, PositiveAndShortAngles) {
    const struct {
        double in, out;
    } positive[] = {{360, 360}, {720, 360}, {-360, 0}, {370, 10}, {-30, 330}, {0, 0}};
    // A full turn keeps its sign's meaning: 360 and 720 give 360, while -360 and 0 give 0.
    for (const auto& c : positive) EXPECT_DOUBLE_EQ(Utils::positiveAngle(c.in), c.out) << c.in;
    const struct {
        double a, b, out;
    } shortest[] = {{350, 10, 20}, {0, 180, 180}, {-30, 30, 60},
                    {10, 10, 0},   {0, 270, 90},  {720.5, 0, 0.5}};
    // The result is the unsigned smaller angle: 0 to 270 is 90 the other way round, and 350 to 10
    // crosses zero for 20.
    for (const auto& c : shortest) EXPECT_DOUBLE_EQ(Utils::shortAngle(c.a, c.b), c.out) << c.a;
}

TEST(UtilsAngles, AngleBetweenPointsCutsDifferencesTowardsZero) {
    // 0.9 becomes 0: the direction to p1 is atan2(0, 0) = 0 degrees.
    EXPECT_DOUBLE_EQ(Utils::angleBetweenPoints({0.4f, 0}, {1.3f, 0}, {0.4f, 10}), 90);
    EXPECT_DOUBLE_EQ(Utils::angleBetweenPoints({0, 0}, {10, 0}, {-10, 0}), 180);
    EXPECT_NEAR(Utils::angleBetweenPoints({0, 0}, {10, 10}, {10, -10}), 90, 1e-9);
}

TEST(UtilsOrientation, SideOfLine) {
    EXPECT_EQ(Utils::Orientation(0, 0, 10, 0, 5, 5), 1);  // below, y grows downwards
    EXPECT_EQ(Utils::Orientation(0, 0, 10, 0, 5, -5), -1);
    EXPECT_EQ(Utils::Orientation(0, 0, 10, 0, 20, 0), 0);  // on the line
}

TEST(UtilsHorizontalCenter, CentresByDrawnWidth) {
    engine::Quad full(640, 10), narrow(200, 10), wide(800, 10);
    EXPECT_FLOAT_EQ(Utils::horizontalCenter(full), 0);
    // Half of what is left of the 640 wide canvas: (640 - 200) / 2 = 220. A wider quad goes
    // negative, and at scale 0.5 the drawn width of 100 gives 270.
    EXPECT_FLOAT_EQ(Utils::horizontalCenter(narrow), 220);
    EXPECT_FLOAT_EQ(Utils::horizontalCenter(wide), -80);
    narrow.setScale(0.5f);
    EXPECT_FLOAT_EQ(Utils::horizontalCenter(narrow), 270);
}

}  // namespace
}  // namespace training
