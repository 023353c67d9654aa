#pragma once

// One threshold test: a Classic match whose decision clock a Staircase sets and which a
// mistake does not end. The match owns one while it runs as a test and feeds it at two
// points; the verdicts themselves come from the match's DecisionLog, as the match judged
// each decision:
// - a pass arrived at a team-mate: the decisions since the last point stood, each good or
//   poor as recorded (a pass to a lesser lane, a spot that closed the lane: poor);
// - a mistake (the pass intercepted, the ball lost, a wrong position, the clock run out):
//   the decision it follows was poor. A mistake after no decision of the clock (a move order
//   tapped too far away) moves no allowance.
// Only the decisions the clock times count (kinds pass and position). Read by the match for
// the next allowance and its end, and by the headless driver (`toJson`).

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "training/feedback/DecisionLog.h"
#include "training/threshold/Staircase.h"

namespace training {

class ThresholdTest {
  public:
    // The share of good decisions the staircase settles at, as the result says it.
    static constexpr int TARGET_PERCENT = 80;
    // The match record's flag that makes a match a test.
    static constexpr const char* RECORD_FLAG = "threshold";

    // The Classic modes a test runs in, "3v1" and "5v2"; for any mode, the one of its size.
    static std::string testModeOf(std::string_view mode);
    // The match record of a test of that mode (its Classic mode's numbers, the flag).
    static nlohmann::json matchRecord(std::string_view mode);
    static bool isTest(const nlohmann::json& matchRecord);

    explicit ThresholdTest(std::string mode) : mode_(std::move(mode)) {}

    void passArrived(const DecisionLog& log) { judge(log, false); }
    void mistake(const DecisionLog& log) { judge(log, true); }

    double allowance() const { return staircase_.allowance(); }
    bool finished() const { return staircase_.finished(); }
    const Staircase& staircase() const { return staircase_; }
    const std::string& mode() const { return mode_; }

    // The staircase's {"allowance", "reversals", "decisions", "step"}.
    nlohmann::json toJson() const { return staircase_.toJson(); }

  private:
    void judge(const DecisionLog& log, bool mistake);

    std::string mode_;
    Staircase staircase_;
    std::size_t seen_ = 0;  // records of the log already judged or passed over
};

}  // namespace training
