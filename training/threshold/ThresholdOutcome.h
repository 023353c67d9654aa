#pragma once

// What a finished threshold test means to the player, read from the history: the newest
// test of a mode, the one before it, and where it stands against the mode's baseline (its
// first three tests). Only tests at the newest one's game speed are compared. Read by the
// result screen and the headless driver's `threshold` dump.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "training/progress/MatchHistory.h"
#include "training/progress/ProgressTotals.h"

namespace training {

struct ThresholdOutcome {
    std::string mode;
    double result = 0;  // seconds
    int decisions = 0;
    int reversals = 0;
    std::optional<double> previous;  // the test before it, seconds
    ThresholdBaseline baseline;
    // 1 to 3 while the result is one of the baseline's tests.
    std::optional<int> baselineTest;
    // The result minus the baseline's mean, once there is one and the result is no part of it.
    std::optional<double> againstBaseline;

    // The newest test of the mode; none when there is none.
    static std::optional<ThresholdOutcome> latest(const MatchHistory& history,
                                                  std::string_view mode);

    // "YOUR NUMBER: 3.1 s at 80 %".
    std::string numberText() const;
    // "Previous: 3.4 s", "Your first test".
    std::string previousText() const;
    // "Baseline test 2 of 3", "Baseline 3.6 s: 0.5 s quicker" (slower, the same).
    std::string baselineText() const;
    // "24 decisions, 8 reversals".
    std::string countsText() const;

    // {"mode", "result", "previous", "decisions", "reversals", "baselineTests",
    //  "baselineMean", "baselineTest", "againstBaseline"}, absent values as null.
    nlohmann::json toJson() const;
};

}  // namespace training
