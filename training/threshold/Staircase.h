#pragma once

// The decision clock of a threshold test: a weighted up-down staircase that settles where the
// player decides well about 80 % of the time. A good decision makes the next allowance one
// step shorter, a poor one four steps longer (1:4, so it balances at 4 goods to 1 poor).
// Fed by the test's match with each decision's verdict (`record`); read by the match for the
// next allowance, by the result screen and the history for `threshold`, and by the headless
// driver (`toJson`).
//
// Definitions:
// - Each decision moves the allowance: down after a good one, up after a poor one. Its
//   direction is the verdict's, even when a bound clamps the move to nothing: at 7.0 s a
//   failure still says "harder than this is too hard", and a good answer after it still
//   brackets the player's level.
// - A reversal is a decision whose direction differs from the decision before it. The
//   allowance "at" a reversal is the allowance that decision was made at: the turning point.
// - The step is 0.5 s until the second reversal; the move made at the second reversal and
//   every later one use 0.2 s (once the level is bracketed, the way back in is already fine).
// - The test ends after 8 reversals or 40 decisions. The threshold is the mean allowance at
//   the last 6 reversals, or at the last 10 decisions when fewer than 6 reversals came.
//
// Times are whole milliseconds inside, so the 0.5 s and 0.2 s steps never drift.

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace training {

class Staircase {
  public:
    static constexpr int START_MS = 7000;
    static constexpr int MIN_MS = 1000;
    static constexpr int MAX_MS = 7000;
    static constexpr int COARSE_STEP_MS = 500;
    static constexpr int FINE_STEP_MS = 200;
    static constexpr int FINE_FROM_REVERSAL = 2;
    static constexpr int STEPS_AFTER_GOOD = 1;  // shorter
    static constexpr int STEPS_AFTER_POOR = 4;  // longer
    static constexpr int MAX_REVERSALS = 8;
    static constexpr int MAX_DECISIONS = 40;
    static constexpr int REVERSALS_AVERAGED = 6;
    static constexpr int DECISIONS_AVERAGED = 10;

    // The verdict of the decision just made at `allowanceMs()`. Calling it once the test has
    // finished is a caller's mistake: logged, and the staircase stays as it was.
    void record(bool good);

    int allowanceMs() const { return allowanceMs_; }  // for the next decision
    double allowance() const { return allowanceMs_ / 1000.0; }
    int stepMs() const;  // the step in force: coarse before the second reversal, then fine
    int decisions() const { return static_cast<int>(allowancesMs_.size()); }
    int goodDecisions() const { return goodDecisions_; }
    int reversals() const { return static_cast<int>(reversalsMs_.size()); }
    bool finished() const;

    // In seconds, once finished; none before.
    std::optional<double> threshold() const;

    // The allowance of each decision made, and of each reversal, oldest first.
    const std::vector<int>& allowancesMs() const { return allowancesMs_; }
    const std::vector<int>& reversalAllowancesMs() const { return reversalsMs_; }

    // {"allowance": s, "reversals": n, "decisions": n, "step": s}: the allowance of the next
    // decision and the step in force.
    nlohmann::json toJson() const;

  private:
    int allowanceMs_ = START_MS;
    int goodDecisions_ = 0;
    std::optional<bool> lastGood_;
    std::vector<int> allowancesMs_;
    std::vector<int> reversalsMs_;
};

}  // namespace training
