#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Random.h"

namespace engine {
namespace {

std::vector<double> draw(Random& random, int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(random.next());
    return values;
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    const auto first = draw(a, 100);
    EXPECT_EQ(first, draw(b, 100));
    EXPECT_NE(first, draw(c, 100));
    a.reseed(42);
    EXPECT_EQ(first, draw(a, 100));
    EXPECT_EQ(a.seed(), 42u);
}

TEST(RandomTest, SequenceIsTheSameOnEveryPlatform) {
    // The standard fixes mt19937_64's 10000th output for its default seed, and next() takes
    // the top 53 bits of each output, so this value holds for every compiler and library.
    Random random(5489);
    double value = 0;
    for (int i = 0; i < 10000; ++i) value = random.next();
    EXPECT_EQ(value, static_cast<double>(9981545732273789042ULL >> 11) * 0x1.0p-53);
}

TEST(RandomTest, StaysInTheHalfOpenUnitInterval) {
    Random seeded(7);
    Random unseeded;
    double lowest = 1, highest = 0, sum = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        for (double v : {seeded.next(), unseeded.next()}) {
            ASSERT_GE(v, 0.0);
            ASSERT_LT(v, 1.0);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
            sum += v;
        }
    }
    // Uniform: spread over the whole interval, mean near one half.
    EXPECT_LT(lowest, 0.001);
    EXPECT_GT(highest, 0.999);
    EXPECT_NEAR(sum / (2 * n), 0.5, 0.01);
}

}  // namespace
}  // namespace engine
