/*
 * Gathers one test's standing from the history and words it for the screen. latest finds the
 * newest test of a mode, then an earlier one at the same speed, then asks ThresholdBaseline for
 * the comparison. The text methods and toJson read only the stored fields, so they need no history
 * afterwards.
 */
#include "training/threshold/ThresholdOutcome.h"

#include <cmath>

#include "training/progress/HistoryCsv.h"
#include "training/threshold/ThresholdTest.h"

namespace training {

namespace {

std::string oneDecimal(double seconds) {
    return HistoryCsv::fixed(seconds, 1) + " s";
}

nlohmann::json orNull(const auto& v) {
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

}  // namespace

std::optional<ThresholdOutcome> ThresholdOutcome::latest(const MatchHistory& history,
                                                         std::string_view mode) {
    const auto& records = history.records();
    std::optional<std::size_t> newest;
    // Testing i before lowering it lets the unsigned index end at 0, and an empty history skips
    // the loop.
    for (std::size_t i = records.size(); i-- > 0;) {
        if (records[i].kind == HistoryKind::threshold && records[i].mode == mode) {
            newest = i;
            break;
        }
    }
    if (!newest) return std::nullopt;
    const HistoryRecord& r = records[*newest];
    const HistorySelection same{mode, HistoryKind::threshold, r.speed};

    ThresholdOutcome o;
    o.mode = r.mode;
    o.result = r.threshold;
    o.decisions = r.decisions;
    o.reversals = r.reversals;
    // Goes on backwards from the newest test; one at another speed is passed over, and previous
    // stays empty if none matches.
    for (std::size_t i = *newest; i-- > 0;) {
        if (same(records[i])) {
            o.previous = records[i].threshold;
            break;
        }
    }
    o.baseline = ThresholdBaseline::of(history, mode, r.speed);
    // The baseline's records are positions in the history. A match at k = 1 makes this baseline
    // test 2, as the player counts from 1.
    for (std::size_t k = 0; k < o.baseline.records.size(); ++k) {
        if (o.baseline.records[k] == *newest) o.baselineTest = static_cast<int>(k) + 1;
    }
    o.againstBaseline = o.baseline.against(*newest, r.threshold);
    return o;
}

std::string ThresholdOutcome::numberText() const {
    return "YOUR NUMBER: " + oneDecimal(result) + " at " +
           std::to_string(ThresholdTest::TARGET_PERCENT) + " %";
}

std::string ThresholdOutcome::previousText() const {
    return previous ? "Previous: " + oneDecimal(*previous) : "Your first test";
}

std::string ThresholdOutcome::baselineText() const {
    if (baselineTest) {
        return "Baseline test " + std::to_string(*baselineTest) + " of " +
               std::to_string(ThresholdBaseline::BASELINE_TESTS);
    }
    // With nothing to compare the text is empty, and ThresholdResult::line then adds no line for
    // it.
    if (!againstBaseline || !baseline.mean) return "";
    const std::string base = "Baseline " + oneDecimal(*baseline.mean) + ": ";
    // Compared as shown, to the tenth: 0.04 s is "the same" on a screen of tenths.
    const double tenths = std::round(*againstBaseline * 10) / 10;
    // A difference of -0.46 rounds to -0.5 and reads "0.5 s quicker"; -0.04 rounds to negative
    // zero, which still equals 0. The sign picks the word, so fabs keeps it out of the number.
    if (tenths == 0) return base + "the same";
    return base + oneDecimal(std::fabs(tenths)) + (tenths < 0 ? " quicker" : " slower");
}

std::string ThresholdOutcome::countsText() const {
    return std::to_string(decisions) + " decisions, " + std::to_string(reversals) + " reversals";
}

nlohmann::json ThresholdOutcome::toJson() const {
    return {{"mode", mode},
            {"result", result},
            {"previous", orNull(previous)},
            {"decisions", decisions},
            {"reversals", reversals},
            {"baselineTests", baseline.records.size()},
            {"baselineMean", orNull(baseline.mean)},
            {"baselineTest", orNull(baselineTest)},
            {"againstBaseline", orNull(againstBaseline)}};
}

}  // namespace training
