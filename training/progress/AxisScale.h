#pragma once

// The value axis of a progress chart: from 0 to a round top above the data, with round ticks
// (1, 2 or 5 times a power of ten). Every chart gets a range it can draw: no data, or only
// zeros, give the metric's own empty range; one value or equal values a range from 0 to
// just above them; huge values a top of the same order. Fed with a chart's values; read by
// the progress screen (gridlines and labels) and the headless driver.
//
// The axis starts at 0 because every metric is a count or a time: a zoomed axis would make a
// 5 % change look like a doubling.

#include <nlohmann/json.hpp>
#include <span>
#include <vector>

namespace training {

struct AxisLimits {
    double emptyTop;  // the top when there is nothing above 0 to show
    double minStep;   // no tick finer than this: whole points, a tenth of a second
    int maxIntervals = 7;
};

struct AxisScale {
    double min = 0;
    double max = 1;
    double step = 1;
    std::vector<double> ticks;  // min, min + step, ..., max

    bool operator==(const AxisScale&) const = default;

    // The smallest round step of at least `minStep` that covers the largest value in at most
    // `maxIntervals` steps; the top is the first tick at or above that value.
    static AxisScale of(std::span<const double> values, const AxisLimits& limits);

    nlohmann::json toJson() const;
};

}  // namespace training
