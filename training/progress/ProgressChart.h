#pragma once

// The data of one progress chart: for a mode, the last POINTS results of one metric, oldest
// first, the best of them marked, and a value axis from the data. Fed with a MatchHistory;
// read by the progress screen, which draws it, and the headless driver's `progress` dump.
//
// Metrics: the score of each match; the average decision time of each match in ms (a match
// without decisions has none and makes no point); the threshold of each test in seconds.
// The last two are better when lower. The best point is the highest score or the lowest time
// (for decision times, of a match that counts for a best time, see ProgressTotals); the
// earliest of equal ones, the moment it was first reached. Threshold points say whether they
// belong to the baseline, and how later ones compare with its mean.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "training/progress/AxisScale.h"
#include "training/progress/MatchHistory.h"

namespace training {

enum class ChartMetric { score, decisionTime, threshold };

std::string_view chartMetricName(ChartMetric metric);

struct ChartPoint {
    std::size_t index = 0;  // of the record in the history
    LocalTime date;
    double value = 0;
    bool baseline = false;                  // threshold: one of the baseline's tests
    std::optional<double> againstBaseline;  // threshold: a later test against the mean

    bool operator==(const ChartPoint&) const = default;
};

struct ProgressChart {
    static constexpr std::size_t POINTS = 30;

    ChartMetric metric = ChartMetric::score;
    bool lowerIsBetter = false;
    std::vector<ChartPoint> points;
    std::optional<std::size_t> best;  // into points
    // Threshold: the mean of the mode's baseline, once its tests are all there.
    std::optional<double> baselineMean;
    AxisScale axis;

    static ProgressChart of(const MatchHistory& history, std::string_view mode, ChartMetric metric,
                            std::optional<double> speed = std::nullopt);

    // The axis of each metric when there is nothing to show: a score of 100, the longest
    // decision clock, the whole threshold range.
    static AxisLimits limitsOf(ChartMetric metric);

    nlohmann::json toJson() const;
};

}  // namespace training
