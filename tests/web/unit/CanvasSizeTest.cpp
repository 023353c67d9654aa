/*
 * Checks how a box in CSS pixels becomes a buffer in device pixels: multiplied by the ratio,
 * rounded, and shrunk in proportion when its longer side exceeds the limit.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/web/CanvasSize.h"

namespace engine {
namespace {

struct Case {
    const char* what;
    double cssWidth, cssHeight, ratio;
    int maxSide;
    int width, height;
};

class CanvasSizeCases : public ::testing::TestWithParam<Case> {};

TEST_P(CanvasSizeCases, FitsTheBox) {
    const Case& c = GetParam();
    const CanvasSize size = CanvasSize::fit(c.cssWidth, c.cssHeight, c.ratio, c.maxSide);
    EXPECT_EQ(size.width, c.width) << c.what;
    EXPECT_EQ(size.height, c.height) << c.what;
    // Touch positions scale by the same factors the buffer was made with.
    if (c.cssWidth >= 1 && c.cssHeight >= 1) {
        // The factors come from the final size, not from the ratio: 740 at 2.625 rounds to 1943,
        // so scaleY is 1943 / 740. Boxes under 1 and NaN ones skip this check.
        EXPECT_DOUBLE_EQ(size.scaleX, size.width / c.cssWidth) << c.what;
        EXPECT_DOUBLE_EQ(size.scaleY, size.height / c.cssHeight) << c.what;
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// In the GPU case 1000 x 2000 at 4 would be 4000 x 8000; 4096 / 8000 = 0.512 brings it to 2048 x
// 4096.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CanvasSizeCases,
    ::testing::Values(
        Case{"phone at devicePixelRatio 3", 390, 844, 3, 4096, 1170, 2532},
        Case{"desktop at 1", 480, 720, 1, 4096, 480, 720},
        Case{"fractional ratio rounds to whole pixels", 360, 740, 2.625, 4096, 945, 1943},
        Case{"landscape screen: the centred portrait box", 533.33, 800, 1.5, 4096, 800, 1200},
        Case{"too large for the GPU keeps its shape", 1000, 2000, 4, 4096, 2048, 4096},
        Case{"an empty box gives one pixel", 0, 0, 2, 4096, 1, 1},
        Case{"a NaN box gives one pixel", kNaN, 500, 2, 4096, 1, 1},
        Case{"a bad ratio counts as 1", 300, 450, kNaN, 4096, 300, 450},
        Case{"a zero ratio counts as 1", 300, 450, 0, 4096, 300, 450}));

}  // namespace
}  // namespace engine
