/*
 * Builds the data of one chart from the history and writes it as JSON. ProgressChart::of collects
 * the newest matching records, turns them oldest first, adds the baseline for thresholds, then
 * marks the best point and scales the axis. Each point keeps its record's index in the history,
 * which the baseline and the best-time check look up, whereas best is a position in points.
 */
#include "training/progress/ProgressChart.h"

#include <algorithm>

#include "training/progress/ProgressTotals.h"
#include "training/threshold/Staircase.h"

namespace training {

namespace {

std::optional<double> valueOf(const HistoryRecord& r, ChartMetric metric) {
    switch (metric) {
        case ChartMetric::score:
            return static_cast<double>(r.score);
        case ChartMetric::decisionTime:
            if (r.averageMs) return static_cast<double>(*r.averageMs);
            return std::nullopt;
        case ChartMetric::threshold:
            return r.threshold;
    }
    return std::nullopt;
}

// Scores and thresholds may all be best; only a decision time has to come from a match that counts
// for it.
bool mayBeBest(const HistoryRecord& r, ChartMetric metric) {
    return metric != ChartMetric::decisionTime || countsForBestTime(r);
}

}  // namespace

std::string_view chartMetricName(ChartMetric metric) {
    switch (metric) {
        case ChartMetric::score:
            return "score";
        case ChartMetric::decisionTime:
            return "decisionTime";
        case ChartMetric::threshold:
            return "threshold";
    }
    return "score";
}

AxisLimits ProgressChart::limitsOf(ChartMetric metric) {
    switch (metric) {
        case ChartMetric::score:
            return {100, 1};
        case ChartMetric::decisionTime:
            return {static_cast<double>(Staircase::MAX_MS), 100};
        case ChartMetric::threshold:
            // Thresholds are kept in seconds, so the limit in ms is divided by 1000; decision
            // times above stay in ms.
            return {Staircase::MAX_MS / 1000.0, 0.1};
    }
    return {100, 1};
}

ProgressChart ProgressChart::of(const MatchHistory& history, std::string_view mode,
                                ChartMetric metric, std::optional<double> speed) {
    const bool threshold = metric == ChartMetric::threshold;
    const HistorySelection selected{mode, threshold ? HistoryKind::threshold : HistoryKind::match,
                                    speed};
    const auto& records = history.records();

    ProgressChart chart;
    chart.metric = metric;
    chart.lowerIsBetter = metric != ChartMetric::score;

    // Walk back from the newest until the chart is full, then put the points oldest first.
    for (std::size_t i = records.size(); i-- > 0 && chart.points.size() < POINTS;) {
        const HistoryRecord& r = records[i];
        if (!selected(r)) continue;
        // A record without a value takes up none of the POINTS places; the walk goes on to an
        // older one instead.
        if (const auto v = valueOf(r, metric))
            chart.points.push_back({i, r.date, *v, false, std::nullopt});
    }
    std::reverse(chart.points.begin(), chart.points.end());

    if (threshold) {
        // Taken from the whole history, not from the points: with 40 tests the chart shows the
        // last 30, and the first three that make the baseline are not among them.
        const ThresholdBaseline baseline = ThresholdBaseline::of(history, mode, speed);
        chart.baselineMean = baseline.mean;
        for (ChartPoint& p : chart.points) {
            p.baseline = baseline.contains(p.index);
            p.againstBaseline = baseline.against(p.index, p.value);
        }
    }

    std::vector<double> values;
    // The baseline's line stays inside the axis.
    if (chart.baselineMean) values.push_back(*chart.baselineMean);
    for (std::size_t k = 0; k < chart.points.size(); ++k) {
        const ChartPoint& p = chart.points[k];
        values.push_back(p.value);
        // The value is already in the axis by now, so a match that may not be best is still drawn
        // to scale.
        if (!mayBeBest(records[p.index], metric)) continue;
        // The strict comparison over oldest-first points keeps the earlier of equals: scores 40,
        // 70, 70 give best = 1.
        const bool better =
            !chart.best || (chart.lowerIsBetter ? p.value < chart.points[*chart.best].value
                                                : p.value > chart.points[*chart.best].value);
        if (better) chart.best = k;
    }
    chart.axis = AxisScale::of(values, limitsOf(metric));
    return chart;
}

nlohmann::json ProgressChart::toJson() const {
    nlohmann::json pts = nlohmann::json::array();
    for (const ChartPoint& p : points) {
        nlohmann::json j = {{"index", p.index}, {"date", p.date.iso()}, {"value", p.value}};
        if (metric == ChartMetric::threshold) {
            j["baseline"] = p.baseline;
            // Both branches are wrapped as json because the conditional needs one type for a
            // number and for null.
            j["againstBaseline"] =
                p.againstBaseline ? nlohmann::json(*p.againstBaseline) : nlohmann::json(nullptr);
        }
        pts.push_back(std::move(j));
    }
    nlohmann::json out = {{"metric", chartMetricName(metric)},
                          {"lowerIsBetter", lowerIsBetter},
                          {"points", std::move(pts)},
                          {"best", best ? nlohmann::json(*best) : nlohmann::json(nullptr)},
                          {"axis", axis.toJson()}};
    if (metric == ChartMetric::threshold)
        out["baselineMean"] =
            baselineMean ? nlohmann::json(*baselineMean) : nlohmann::json(nullptr);
    return out;
}

}  // namespace training
