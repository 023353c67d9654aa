#pragma once

// The player's training history: every finished match and threshold test, oldest first, the
// newest CAPACITY kept. The match and the threshold test append; the store keeps `toJson`
// under the key "history" and hands its value back to `fromJson` at start-up; the progress
// screen, the CSV export and the headless driver's dump read `records`.
//
// Loading keeps what it can. A value that is not a list gives an empty history. In a list,
// a damaged record is dropped alone and the others are kept: one record cut short by a bad
// write, or from a version that wrote it differently, should not cost the player hundreds of
// sound ones. Whenever anything was dropped, `Loaded::problem` says what, and the caller
// logs it and keeps the whole value as it was under "historyDamaged", so nothing is lost
// for good and a fixed version can still read the rest.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "training/progress/HistoryRecord.h"

namespace training {

class MatchHistory {
  public:
    static constexpr std::size_t CAPACITY = 500;
    // The problem text lists this many dropped records, then says how many more.
    static constexpr std::size_t PROBLEMS_LISTED = 3;

    struct Loaded;

    // Appends, then drops the oldest records beyond CAPACITY.
    void append(HistoryRecord record);
    // Puts a record in the place of the newest (appends to an empty history).
    void replaceNewest(HistoryRecord record);

    const std::vector<HistoryRecord>& records() const { return records_; }
    bool empty() const { return records_.empty(); }
    std::size_t size() const { return records_.size(); }

    nlohmann::json toJson() const;  // an array, oldest first

    static Loaded fromJson(const nlohmann::json& value);
    // The same from the stored text, which may not be JSON at all.
    static Loaded fromText(std::string_view text);

  private:
    std::vector<HistoryRecord> records_;
};

struct MatchHistory::Loaded {
    MatchHistory history;
    // Empty when the value was sound; otherwise one line for the log, and the caller keeps
    // the value aside.
    std::string problem;
    std::size_t dropped = 0;  // records lost from a list (a value that was no list: 0)
};

}  // namespace training
