/*
 * Checks the numbers behind the progress charts and totals: axis ranges, the points picked from a
 * history, the best and baseline marks, the sums per mode and their JSON. The helpers build
 * records in memory, and mixed() joins them into one history that most of the chart and totals
 * tests read through a mode, a metric and an optional speed. Expectations name records by their
 * position in that history, so the order of its appends is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "training/progress/ProgressChart.h"
#include "training/progress/ProgressTotals.h"

namespace training {
namespace {

using json = nlohmann::json;

// Runs each set of values through AxisScale::of with the limits of one metric, then checks the
// exact range and the properties that every scale must keep.
TEST(AxisScaleTest, RoundRangesFromTheData) {
    // With no data the limits alone decide the range: the top is 100 for scores, 7000 for decision
    // times and 7 for thresholds.
    const AxisLimits score = ProgressChart::limitsOf(ChartMetric::score);
    const AxisLimits time = ProgressChart::limitsOf(ChartMetric::decisionTime);
    const AxisLimits threshold = ProgressChart::limitsOf(ChartMetric::threshold);
    // The lower end has no field because it is 0 in every case, even when the values lie far above
    // it.
    struct Case {
        const char* what;
        std::vector<double> values;
        AxisLimits limits;
        double max, step;
    };
    // The expected step is 1, 2 or 5 times a power of ten, the smallest that reaches the largest
    // value in at most seven intervals. For 1001 a step of 100 would need eleven, while 200 needs
    // six, so the top is 1200. A metric's finest step can override this: 150 ms would fit three
    // steps of 50, but times go no finer than 100, which gives a top of 200.
    const std::vector<Case> cases = {
        {"a mode never played", {}, score, 100, 20},
        {"only scores of 0", {0, 0, 0}, score, 100, 20},
        {"one match", {350}, score, 350, 50},
        {"all values equal", {1200, 1200, 1200}, score, 1200, 200},
        {"just above a round number", {20, 1001}, score, 1200, 200},
        {"a single point: no finer than one point", {1}, score, 1, 1},
        {"small scores", {3, 2}, score, 3, 1},
        {"past seven steps the step doubles", {8}, score, 8, 2},
        {"very large scores", {5, 1234567890}, score, 1.4e9, 2e8},
        {"the largest score a record can hold", {9007199254740992.0}, score, 1e16, 2e15},
        {"no decision times", {}, time, 7000, 1000},
        {"one decision time", {1834}, time, 2000, 500},
        {"quick decisions: no finer than a tenth of a second", {150, 120}, time, 200, 100},
        {"no threshold tests", {}, threshold, 7, 1},
        {"thresholds", {3.3, 2.9}, threshold, 3.5, 0.5},
        {"the whole clock", {7.0}, threshold, 7, 1},
        {"near the floor", {1.02}, threshold, 1.2, 0.2},
    };
    for (const auto& c : cases) {
        const AxisScale a = AxisScale::of(c.values, c.limits);
        EXPECT_EQ(a.min, 0) << c.what;
        EXPECT_DOUBLE_EQ(a.max, c.max) << c.what;
        EXPECT_DOUBLE_EQ(a.step, c.step) << c.what;
        // Ticks from 0 to the top, one step apart, never more than the limit's intervals.
        ASSERT_GE(a.ticks.size(), 2u) << c.what;
        // One more than the intervals, because both ends carry a tick. These size checks are
        // ASSERTs so that front() and back() below are not called on an empty list.
        ASSERT_LE(a.ticks.size(), static_cast<std::size_t>(c.limits.maxIntervals) + 1) << c.what;
        EXPECT_EQ(a.ticks.front(), a.min) << c.what;
        EXPECT_EQ(a.ticks.back(), a.max) << c.what;
        for (std::size_t i = 1; i < a.ticks.size(); ++i) {
            // Differences of decimals such as 1.2 - 1.0 carry a rounding error, so this comparison
            // allows a few units in the last place, while the end ticks above must match exactly.
            EXPECT_DOUBLE_EQ(a.ticks[i] - a.ticks[i - 1], a.step) << c.what;
        }
        // A value above the top would be drawn outside the chart.
        for (double v : c.values) EXPECT_LE(v, a.max) << c.what;
    }
    // Ticks are the decimals they look like, so labels need no rounding.
    EXPECT_EQ(AxisScale::of(std::vector<double>{1.02}, threshold).ticks,
              (std::vector<double>{0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2}));
}

// A finished match; kind keeps its default, which the charts count as a match. Passes are one more
// than decisions, so a mix-up of the two shows in the totals. All matches share one date, so only
// their place in the history tells them apart in time.
HistoryRecord match(const char* mode, long long score, int decisions, int good,
                    std::optional<int> averageMs, double speed = 1.0) {
    HistoryRecord r;
    r.mode = mode;
    r.date = {2024, 5, 1, 12, 0, 0};
    r.speed = speed;
    r.score = score;
    r.passes = decisions + 1;
    r.decisions = decisions;
    r.goodDecisions = good;
    r.averageMs = averageMs;
    r.reason = "TIME OVER";
    return r;
}

// A threshold test, dated a day after the matches. In mixed() a match follows the first test, so
// the dates there do not rise and sorting by date would break the expected indices.
HistoryRecord test(const char* mode, double threshold) {
    HistoryRecord r;
    r.kind = HistoryKind::threshold;
    r.mode = mode;
    r.date = {2024, 5, 2, 9, 0, 0};
    r.threshold = threshold;
    r.decisions = 30;
    r.goodDecisions = 24;
    r.reversals = 8;
    return r;
}

// Two modes, both kinds, two speeds; the comments give each record's index.
MatchHistory mixed() {
    // Inserting or moving a record shifts the indices expected below, and even one added at the
    // end changes the counts and sums of its mode.
    MatchHistory h;
    h.append(match("3v1", 100, 6, 5, 2000));        // 0
    h.append(match("5v2", 999, 0, 0, {}));          // 1
    h.append(match("3v1", 300, 6, 4, 1500));        // 2
    h.append(match("3v1", 300, 2, 2, 800));         // 3: as high again; too short a best time
    h.append(match("3v1", 50, 0, 0, {}));           // 4: no decisions, no time
    h.append(test("3v1", 4.0));                     // 5
    h.append(match("3v1", 200, 7, 5, 1700, 1.25));  // 6: faster game
    h.append(test("3v1", 3.6));                     // 7
    h.append(test("3v1", 3.2));                     // 8: baseline complete, mean 3.6
    h.append(test("3v1", 2.9));                     // 9
    h.append(test("5v2", 5.0));                     // 10
    return h;
}

// The index is the record's position in the whole history, not among the chart's points.
std::vector<std::size_t> indices(const ProgressChart& c) {
    std::vector<std::size_t> out;
    for (const ChartPoint& p : c.points) out.push_back(p.index);
    return out;
}

std::vector<double> values(const ProgressChart& c) {
    std::vector<double> out;
    for (const ChartPoint& p : c.points) out.push_back(p.value);
    return out;
}

// The best is a position among the chart's points, unlike the indices. For 3v1 scores it is 1,
// which is record 2 with 300 points; record 3 ties with it but comes later.
TEST(ProgressChartTest, PointsOfTheModeAndMetricOldestFirstWithTheBestMarked) {
    const MatchHistory h = mixed();
    using M = ChartMetric;
    struct Case {
        const char* what;
        std::string mode;
        M metric;
        // Left empty, records of every speed count.
        std::optional<double> speed;
        std::vector<std::size_t> indices;
        std::vector<double> values;
        std::optional<std::size_t> best;
        double axisMax;
    };
    // For decision times the lowest value is 800, but its match had only two decisions, so the
    // mark goes to 1500 at position 1. Record 4 has no average and yields no point at all, rather
    // than a point at 0.
    const std::vector<Case> cases = {
        {"scores at every speed; the earlier of two equal highs",
         "3v1",
         M::score,
         {},
         {0, 2, 3, 4, 6},
         {100, 300, 300, 50, 200},
         1,
         300},
        {"scores at 1x only", "3v1", M::score, 1.0, {0, 2, 3, 4}, {100, 300, 300, 50}, 1, 300},
        {"scores at 1.25x only", "3v1", M::score, 1.25, {6}, {200}, 0, 200},
        {"decision times: none for a match without decisions; a short match is no best",
         "3v1",
         M::decisionTime,
         {},
         {0, 2, 3, 6},
         {2000, 1500, 800, 1700},
         1,
         2000},
        {"thresholds", "3v1", M::threshold, {}, {5, 7, 8, 9}, {4.0, 3.6, 3.2, 2.9}, 3, 4},
        {"another mode's scores", "5v2", M::score, {}, {1}, {999}, 0, 1000},
        {"a mode with no decision time at all", "5v2", M::decisionTime, {}, {}, {}, {}, 7000},
        {"a mode never played: scores", "5v2Blitz", M::score, {}, {}, {}, {}, 100},
        {"a mode never played: thresholds", "5v2Blitz", M::threshold, {}, {}, {}, {}, 7},
        {"no match at that speed", "3v1", M::score, 0.75, {}, {}, {}, 100},
    };
    for (const auto& c : cases) {
        const ProgressChart chart = ProgressChart::of(h, c.mode, c.metric, c.speed);
        EXPECT_EQ(indices(chart), c.indices) << c.what;
        EXPECT_EQ(values(chart), c.values) << c.what;
        EXPECT_EQ(chart.best, c.best) << c.what;
        EXPECT_EQ(chart.lowerIsBetter, c.metric != M::score) << c.what;
        // The axis is built from the points shown, not from the whole history, so a filter on
        // speed can change its range.
        EXPECT_EQ(chart.axis, AxisScale::of(c.values, ProgressChart::limitsOf(c.metric))) << c.what;
        EXPECT_DOUBLE_EQ(chart.axis.max, c.axisMax) << c.what;
    }
}

TEST(ProgressChartTest, ThresholdPointsAgainstTheBaseline) {
    const ProgressChart chart = ProgressChart::of(mixed(), "3v1", ChartMetric::threshold);
    ASSERT_EQ(chart.points.size(), 4u);
    // The first three tests form the baseline and are not compared with it themselves.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(chart.points[k].baseline) << k;
        EXPECT_EQ(chart.points[k].againstBaseline, std::nullopt) << k;
    }
    EXPECT_FALSE(chart.points[3].baseline);
    ASSERT_TRUE(chart.points[3].againstBaseline);
    // A negative difference means a lower, better threshold than the baseline: 2.9 against the
    // mean of 4.0, 3.6 and 3.2 gives -0.7. The mean is computed in binary fractions, hence the
    // tolerance.
    EXPECT_NEAR(*chart.points[3].againstBaseline, 2.9 - 3.6, 1e-12);
    ASSERT_TRUE(chart.baselineMean);
    EXPECT_NEAR(*chart.baselineMean, 3.6, 1e-12);

    // Before the third test there is no mean to compare with.
    MatchHistory two;
    // Both tests already count as baseline, although its mean stays empty until a third one
    // arrives.
    two.append(test("3v1", 4.0));
    two.append(test("3v1", 3.0));
    for (const ChartPoint& p : ProgressChart::of(two, "3v1", ChartMetric::threshold).points) {
        EXPECT_TRUE(p.baseline);
        EXPECT_EQ(p.againstBaseline, std::nullopt);
    }
    EXPECT_EQ(ProgressChart::of(two, "3v1", ChartMetric::threshold).baselineMean, std::nullopt);
}

TEST(ProgressChartTest, TheLastThirtyOfTheMode) {
    MatchHistory h;
    // Scores fall from 1000 to 966, so the all-time best is the first record and drops out of the
    // window. The oldest one kept is record 5 with 995, which becomes the best at position 0.
    for (int i = 0; i < 35; ++i) h.append(match("3v1", 1000 - i, 6, 5, 1000 + i));
    const ProgressChart scores = ProgressChart::of(h, "3v1", ChartMetric::score);
    ASSERT_EQ(scores.points.size(), ProgressChart::POINTS);
    EXPECT_EQ(scores.points.front().index, 5u);
    EXPECT_EQ(scores.points.back().index, 34u);
    EXPECT_EQ(scores.best, 0u);  // the best shown, not the all-time best before it

    // Other modes' records take no place among the thirty.
    MatchHistory interleaved;
    // Even indices are 3v1, which makes twenty records, fewer than the limit. Cutting to the last
    // thirty before choosing the mode would keep records 10 to 39 and leave only fifteen.
    for (int i = 0; i < 40; ++i) interleaved.append(match(i % 2 ? "5v2" : "3v1", i, 6, 5, 1000));
    const ProgressChart ours = ProgressChart::of(interleaved, "3v1", ChartMetric::score);
    ASSERT_EQ(ours.points.size(), 20u);
    EXPECT_EQ(ours.points.front().index, 0u);
    EXPECT_EQ(ours.points.back().index, 38u);
}

TEST(ProgressTotalsTest, TotalsOfAMode) {
    const MatchHistory h = mixed();
    struct Case {
        const char* what;
        std::string mode;
        std::optional<double> speed;
        ModeTotals totals;
    };
    // The totals list matches, passes, decisions, good decisions, their percentage, best score and
    // best decision time. The percentage comes from the summed counts, 16 of 21 at every speed,
    // not from an average of the matches' percentages. Without decisions it is empty, as there is
    // nothing to divide by.
    const std::vector<Case> cases = {
        {"every speed; a two-decision match is no best time",
         "3v1",
         {},
         {5, 26, 21, 16, 100.0 * 16 / 21, 300, 1500}},
        {"1x only", "3v1", 1.0, {4, 18, 14, 11, 100.0 * 11 / 14, 300, 1500}},
        {"1.25x only", "3v1", 1.25, {1, 8, 7, 5, 100.0 * 5 / 7, 200, 1700}},
        {"matches without decisions", "5v2", {}, {1, 1, 0, 0, {}, 999, {}}},
        {"never played", "5v2Blitz", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ModeTotals::of(h, c.mode, c.speed), c.totals) << c.what;
}

TEST(ProgressTotalsTest, ThresholdTestsOfAMode) {
    const MatchHistory h = mixed();
    const ThresholdTotals ours = ThresholdTotals::of(h, "3v1");
    EXPECT_EQ(ours.tests, 4);
    EXPECT_EQ(ours.latest, 2.9);
    EXPECT_EQ(ours.best, 2.9);
    // The fourth test, record 9, is left out: the baseline stays with the first three, however
    // many follow.
    EXPECT_EQ(ours.baseline.records, (std::vector<std::size_t>{5, 7, 8}));
    ASSERT_TRUE(ours.baseline.mean);
    EXPECT_NEAR(*ours.baseline.mean, 3.6, 1e-12);
    ASSERT_TRUE(ours.latestAgainstBaseline);
    EXPECT_NEAR(*ours.latestAgainstBaseline, -0.7, 1e-12);

    // A single test is listed in the baseline but gives no mean, so there is nothing to compare
    // the latest one with.
    const ThresholdTotals one = ThresholdTotals::of(h, "5v2");
    EXPECT_EQ(one.tests, 1);
    EXPECT_EQ(one.latest, 5.0);
    EXPECT_EQ(one.baseline.records, (std::vector<std::size_t>{10}));
    EXPECT_EQ(one.baseline.mean, std::nullopt);
    EXPECT_EQ(one.latestAgainstBaseline, std::nullopt);

    // The only 3v1 record at 1.25 is a match, and matches do not count here.
    EXPECT_EQ(ThresholdTotals::of(h, "3v1", 1.25), ThresholdTotals{});
    EXPECT_EQ(ThresholdTotals::of(h, "5v2Blitz"), ThresholdTotals{});
}

// Parsed values are compared, so key order and spacing do not matter, but a missing or extra key
// fails. Empty optionals must appear as null rather than be left out.
TEST(ProgressTotalsTest, JsonForTheDriversProgressDump) {
    const MatchHistory h = mixed();
    EXPECT_EQ(ModeTotals::of(h, "5v2").toJson(), json::parse(R"({"matches": 1, "passes": 1,
        "decisions": 0, "goodDecisions": 0, "goodPercent": null, "bestScore": 999,
        "bestDecisionMs": null})"));
    EXPECT_EQ(ThresholdTotals::of(h, "5v2").toJson(), json::parse(R"({"tests": 1, "latest": 5.0,
        "best": 5.0, "baselineTests": 1, "baselineMean": null, "latestAgainstBaseline": null})"));
    // The point's index is 10 in the history, while best is 0 among the points. The axis ends at
    // 5.0 in steps of 1, since steps of 0.5 would need ten intervals.
    EXPECT_EQ(ProgressChart::of(h, "5v2", ChartMetric::threshold).toJson(),
              json::parse(R"({"metric": "threshold", "lowerIsBetter": true,
        "points": [{"index": 10, "date": "2024-05-02T09:00:00", "value": 5.0, "baseline": true,
                    "againstBaseline": null}],
        "best": 0, "baselineMean": null, "axis": {"min": 0.0, "max": 5.0, "step": 1.0,
                            "ticks": [0.0, 1.0, 2.0, 3.0, 4.0, 5.0]}})"));
    // A score chart has no baselineMean key at all, whereas the threshold chart above writes it as
    // null.
    EXPECT_EQ(ProgressChart::of(h, "5v2Blitz", ChartMetric::score).toJson(),
              json::parse(R"({"metric": "score", "lowerIsBetter": false, "points": [],
        "best": null, "axis": {"min": 0.0, "max": 100.0, "step": 20.0,
                               "ticks": [0.0, 20.0, 40.0, 60.0, 80.0, 100.0]}})"));
}

}  // namespace
}  // namespace training
