#include "training/progress/AxisScale.h"

#include <algorithm>
#include <cmath>

namespace training {

namespace {

// A step of mantissa x 10^exponent, kept apart so ticks are computed from whole numbers and
// come out as the decimals they look like (0.6, not 0.6000000000000001).
struct Step {
    int mantissa;
    int exponent;

    double times(long long n) const {
        const double whole = static_cast<double>(n * mantissa);
        const double power = std::pow(10.0, std::abs(exponent));
        return exponent >= 0 ? whole * power : whole / power;
    }
};

}  // namespace

AxisScale AxisScale::of(std::span<const double> values, const AxisLimits& limits) {
    double top = 0;
    for (double v : values) {
        if (std::isfinite(v)) top = std::max(top, v);
    }
    if (top <= 0) top = limits.emptyTop;

    // Tolerance for values that sit on a tick but came out a hair above it in binary.
    constexpr double kSlack = 1e-9;
    const int maxIntervals = std::max(1, limits.maxIntervals);
    int exponent = static_cast<int>(std::floor(std::log10(std::max(limits.minStep, 1e-300))));
    for (;; ++exponent) {
        for (int mantissa : {1, 2, 5}) {
            const Step step{mantissa, exponent};
            const double size = step.times(1);
            if (size < limits.minStep * (1 - kSlack)) continue;
            const double intervals = std::ceil(top / size - kSlack);
            if (intervals > maxIntervals) continue;
            AxisScale axis;
            axis.step = size;
            const long long n = std::max(1LL, static_cast<long long>(intervals));
            for (long long i = 0; i <= n; ++i) axis.ticks.push_back(step.times(i));
            axis.max = axis.ticks.back();
            return axis;
        }
    }
}

nlohmann::json AxisScale::toJson() const {
    return {{"min", min}, {"max", max}, {"step", step}, {"ticks", ticks}};
}

}  // namespace training
