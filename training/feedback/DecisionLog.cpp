/*
 * Stores decision records in the order they are added, totals them in one pass and writes them out
 * as JSON.
 */
#include "training/feedback/DecisionLog.h"

#include <algorithm>

namespace training {

DecisionSummary DecisionSummary::of(std::span<const DecisionRecord> records) {
    DecisionSummary s;
    // Returning early leaves the averages absent and avoids dividing by zero.
    if (records.empty()) return s;
    double quality = 0, ms = 0;
    for (const DecisionRecord& r : records) {
        ++s.count;
        if (r.good) ++s.goodCount;
        quality += r.quality;
        ms += r.ms;
        // value_or makes the first record with a choice the starting minimum: 900 then 700 gives
        // 700.
        if (!r.timedOut()) s.fastestMs = std::min(s.fastestMs.value_or(r.ms), r.ms);
    }
    s.averageQuality = quality / s.count;
    s.averageMs = ms / s.count;
    return s;
}

DecisionLog::DecisionLog() {
    records_.reserve(CAPACITY);
}

void DecisionLog::add(const DecisionRecord& record) {
    records_.push_back(record);
}

nlohmann::json DecisionLog::toJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const DecisionRecord& r : records_) out.push_back(r.toJson());
    return out;
}

}  // namespace training
