#pragma once

// What the history adds up to for one mode: the totals under the progress charts, and the
// baseline of the threshold tests. Fed with a MatchHistory; read by the progress screen, its
// charts and the headless driver's `progress` dump.
//
// Definitions:
// - Only records of the mode (and, when one is given, of the speed) count: results at
//   another game speed are no fair comparison.
// - Good decisions in per cent are pooled over every decision of the mode's matches, so a
//   long match weighs more than a short one.
// - The best decision time is the lowest average decision time of a match with at least
//   BEST_TIME_MIN_DECISIONS decisions: a match ended by one hasty tap is no record.
// - The baseline is the mode's first BASELINE_TESTS threshold tests; once they are all there,
//   later results are read against their mean (negative: a shorter clock, better).

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "training/progress/MatchHistory.h"

namespace training {

// The records one chart or total looks at.
struct HistorySelection {
    std::string_view mode;
    HistoryKind kind = HistoryKind::match;
    std::optional<double> speed;  // none: every speed

    bool operator()(const HistoryRecord& r) const;
};

inline constexpr int BEST_TIME_MIN_DECISIONS = 5;
// A match long enough for its average decision time to count as a best time.
bool countsForBestTime(const HistoryRecord& r);

struct ModeTotals {
    int matches = 0;
    long long passes = 0;
    long long decisions = 0;
    long long goodDecisions = 0;
    std::optional<double> goodPercent;  // none without decisions
    std::optional<long long> bestScore;
    std::optional<int> bestDecisionMs;

    bool operator==(const ModeTotals&) const = default;

    static ModeTotals of(const MatchHistory& history, std::string_view mode,
                         std::optional<double> speed = std::nullopt);
    nlohmann::json toJson() const;  // absent values as null
};

struct ThresholdBaseline {
    static constexpr int BASELINE_TESTS = 3;

    std::vector<std::size_t> records;  // indices in the history of the baseline's tests
    std::optional<double> mean;        // once all BASELINE_TESTS are there

    bool operator==(const ThresholdBaseline&) const = default;

    static ThresholdBaseline of(const MatchHistory& history, std::string_view mode,
                                std::optional<double> speed = std::nullopt);
    bool contains(std::size_t index) const;
    // A later result against the baseline's mean; none for a baseline test or before there
    // is a mean.
    std::optional<double> against(std::size_t index, double threshold) const;
};

struct ThresholdTotals {
    int tests = 0;
    std::optional<double> latest;
    std::optional<double> best;  // the lowest
    ThresholdBaseline baseline;
    std::optional<double> latestAgainstBaseline;

    bool operator==(const ThresholdTotals&) const = default;

    static ThresholdTotals of(const MatchHistory& history, std::string_view mode,
                              std::optional<double> speed = std::nullopt);
    nlohmann::json toJson() const;
};

}  // namespace training
