/*
 * Sums up the history for one mode, and for one speed if given. HistorySelection decides which
 * records count, for the match totals, the threshold totals and the baseline alike, so their
 * figures cover the same choice of records. ThresholdTotals builds the ThresholdBaseline first and
 * then asks it how the latest test compares. Everything is computed afresh from the records at
 * each call, and a figure with no data behind it stays empty and is written as null.
 */
#include "training/progress/ProgressTotals.h"

#include <algorithm>

namespace training {

namespace {

// Takes any optional whose value json can hold; an empty one becomes null, which keeps the member
// present.
nlohmann::json orNull(const auto& v) {
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

}  // namespace

bool HistorySelection::operator()(const HistoryRecord& r) const {
    // No speed given means records of every speed; a given one must match exactly, without
    // tolerance.
    return r.kind == kind && r.mode == mode && (!speed || r.speed == *speed);
}

bool countsForBestTime(const HistoryRecord& r) {
    // averageMs is tested here, so callers may read it without a check of their own once this is
    // true.
    return r.kind == HistoryKind::match && r.averageMs && r.decisions >= BEST_TIME_MIN_DECISIONS;
}

ModeTotals ModeTotals::of(const MatchHistory& history, std::string_view mode,
                          std::optional<double> speed) {
    const HistorySelection selected{mode, HistoryKind::match, speed};
    ModeTotals t;
    for (const HistoryRecord& r : history.records()) {
        if (!selected(r)) continue;
        ++t.matches;
        t.passes += r.passes;
        t.decisions += r.decisions;
        t.goodDecisions += r.goodDecisions;
        // value_or seeds the maximum with the record itself, so the first one sets the best even
        // when its score is 0.
        t.bestScore = std::max(t.bestScore.value_or(r.score), r.score);
        if (countsForBestTime(r)) {
            t.bestDecisionMs = std::min(t.bestDecisionMs.value_or(*r.averageMs), *r.averageMs);
        }
    }
    if (t.decisions > 0) {
        // Taken from the sums, so longer matches weigh more: 1 good of 2 and 9 of 10 give 10 of
        // 12, 83.3, not the mean of 50 and 90.
        t.goodPercent =
            100.0 * static_cast<double>(t.goodDecisions) / static_cast<double>(t.decisions);
    }
    return t;
}

nlohmann::json ModeTotals::toJson() const {
    return {{"matches", matches},
            {"passes", passes},
            {"decisions", decisions},
            {"goodDecisions", goodDecisions},
            {"goodPercent", orNull(goodPercent)},
            {"bestScore", orNull(bestScore)},
            {"bestDecisionMs", orNull(bestDecisionMs)}};
}

ThresholdBaseline ThresholdBaseline::of(const MatchHistory& history, std::string_view mode,
                                        std::optional<double> speed) {
    const HistorySelection selected{mode, HistoryKind::threshold, speed};
    const auto& records = history.records();
    ThresholdBaseline b;
    double sum = 0;
    // Goes from the oldest record on and stops once enough tests are found, so later tests do not
    // move the mean.
    for (std::size_t i = 0; i < records.size() && b.records.size() < BASELINE_TESTS; ++i) {
        if (!selected(records[i])) continue;
        b.records.push_back(i);
        sum += records[i].threshold;
    }
    // Until the baseline is full there is no mean, though the tests found so far are already
    // listed in it.
    if (b.records.size() == BASELINE_TESTS) b.mean = sum / BASELINE_TESTS;
    return b;
}

bool ThresholdBaseline::contains(std::size_t index) const {
    return std::find(records.begin(), records.end(), index) != records.end();
}

std::optional<double> ThresholdBaseline::against(std::size_t index, double threshold) const {
    // A baseline test is not compared with a mean it is itself part of.
    if (!mean || contains(index)) return std::nullopt;
    // Negative means a lower, better threshold than the mean: 0.45 against 0.50 gives -0.05.
    return threshold - *mean;
}

ThresholdTotals ThresholdTotals::of(const MatchHistory& history, std::string_view mode,
                                    std::optional<double> speed) {
    const HistorySelection selected{mode, HistoryKind::threshold, speed};
    const auto& records = history.records();
    ThresholdTotals t;
    t.baseline = ThresholdBaseline::of(history, mode, speed);
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!selected(records[i])) continue;
        ++t.tests;
        t.best = std::min(t.best.value_or(records[i].threshold), records[i].threshold);
        // Records run oldest first, so the last match of the loop is the newest test. Its index is
        // kept, not just its value, because against needs it to recognise a baseline test.
        last = i;
    }
    if (last) {
        t.latest = records[*last].threshold;
        t.latestAgainstBaseline = t.baseline.against(*last, *t.latest);
    }
    return t;
}

nlohmann::json ThresholdTotals::toJson() const {
    return {{"tests", tests},
            {"latest", orNull(latest)},
            {"best", orNull(best)},
            {"baselineTests", baseline.records.size()},
            {"baselineMean", orNull(baseline.mean)},
            {"latestAgainstBaseline", orNull(latestAgainstBaseline)}};
}

}  // namespace training
