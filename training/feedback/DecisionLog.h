#pragma once

// The decisions of one match, oldest first, and what they add up to. The match appends a
// record at each decision and clears the log at a restart; the HUD, the game-over screen
// (through `summary`) and the headless driver (through `toJson`) read it.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <vector>

#include "training/feedback/DecisionRecord.h"

namespace training {

// Totals over a list of decisions. A match with no decision has no averages and no fastest
// time: those are absent, never zeros that would read as real results.
struct DecisionSummary {
    int count = 0;
    int goodCount = 0;
    std::optional<double> averageQuality;
    // Over every decision, a timed-out one counting its whole allowance: hesitation is the
    // point of the clock.
    std::optional<double> averageMs;
    // Over the decisions that made a choice; a timeout is no decision time of its own.
    std::optional<int> fastestMs;

    bool operator==(const DecisionSummary&) const = default;

    static DecisionSummary of(std::span<const DecisionRecord> records);
};

class DecisionLog {
  public:
    // Enough for a very long Classic match; appending up to this allocates nothing. A longer
    // match still keeps every record (the storage grows).
    static constexpr std::size_t CAPACITY = 256;

    DecisionLog();

    void add(const DecisionRecord& record);
    // A restart: no records, the storage kept.
    void clear() { records_.clear(); }

    const std::vector<DecisionRecord>& records() const { return records_; }
    DecisionSummary summary() const { return DecisionSummary::of(records_); }
    nlohmann::json toJson() const;  // an array, oldest first

  private:
    std::vector<DecisionRecord> records_;
};

}  // namespace training
