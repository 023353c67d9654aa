#pragma once

// How the progress screen writes its numbers: axis ticks short enough for the chart's margin
// whatever the data, totals in full. Read by the charts and the totals of the progress
// screen.

#include <optional>
#include <string>

#include "training/progress/LocalTime.h"

namespace training {

class ProgressText {
  public:
    // A score in full, no grouping: "12345".
    static std::string score(long long value);
    // An axis tick of scores: whole numbers up to 9999, then "25k", "1.5M", "2B", "10000T"
    // (the largest score a record holds is below 10^16).
    static std::string scoreTick(double value);
    // A time in ms as seconds, with as many decimals as `step` (the ticks' spacing, ms)
    // needs, at most two: "1.5 s", "2 s". A total with step 100: one decimal.
    static std::string seconds(double ms, double step = 100);
    // Good decisions in whole per cent, "78%".
    static std::string percent(double value);
    // "2024-06-01".
    static std::string day(const LocalTime& t);
    // What a total without a value shows.
    static constexpr const char* NONE = "-";
};

}  // namespace training
