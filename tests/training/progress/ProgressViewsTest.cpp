// What the progress screen draws from the history's charts and totals: numbers short enough
// for their place, points where their values are, ticks that keep apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/TextField.h"
#include "training/progress/ChartView.h"
#include "training/progress/ProgressText.h"
#include "training/progress/TotalsView.h"

namespace training {
namespace {

// The second argument of seconds() sets the decimals: 1000 shows none, 500 and 100 show one, 50
// shows two. Without it there is one, so 1834 gives 1.8 s and 1850 rounds up to 1.9 s. Axis scores
// stay in full up to 9999 and shorten from 10000 on; T is the largest unit, so 1e16 becomes
// 10000T. score() does not shorten.
TEST(ProgressTextTest, NumbersFitTheirPlace) {
    const struct {
        std::string shown, expected;
    } cases[] = {
        {ProgressText::scoreTick(0), "0"},
        {ProgressText::scoreTick(9999), "9999"},
        {ProgressText::scoreTick(10000), "10k"},
        {ProgressText::scoreTick(25000), "25k"},
        {ProgressText::scoreTick(1500000), "1.5M"},
        {ProgressText::scoreTick(1.4e9), "1.4B"},
        {ProgressText::scoreTick(2e15), "2000T"},
        {ProgressText::scoreTick(1e16), "10000T"},
        {ProgressText::score(9007199254740992LL), "9007199254740992"},
        {ProgressText::seconds(0, 1000), "0 s"},
        {ProgressText::seconds(2000, 1000), "2 s"},
        {ProgressText::seconds(1500, 500), "1.5 s"},
        {ProgressText::seconds(200, 100), "0.2 s"},
        {ProgressText::seconds(250, 50), "0.25 s"},
        {ProgressText::seconds(1834), "1.8 s"},
        {ProgressText::seconds(1850), "1.9 s"},
        {ProgressText::percent(77.8), "78%"},
        {ProgressText::percent(0), "0%"},
        {ProgressText::percent(100), "100%"},
        {ProgressText::day({2024, 6, 1, 10, 0, 0}), "2024-06-01"},
    };
    // A failure prints both strings, which is enough to tell the row, so no trace is set.
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected);
}

// Counts of a mode without matches are real zeros, while a percentage or a best has no value yet
// and shows a dash.
TEST(ProgressViewsTest, TotalsShowEveryValueOrADash) {
    const ModeTotals none;
    EXPECT_EQ(TotalsView::valuesOf(none), (std::vector<std::string>{"0", "0", "-", "-", "-"}));
    ModeTotals some;
    some.matches = 12;
    some.passes = 230;
    // Halves round up here: 77.5 becomes 78%.
    some.goodPercent = 77.5;
    some.bestScore = 1200;
    some.bestDecisionMs = 1234;
    EXPECT_EQ(TotalsView::valuesOf(some),
              (std::vector<std::string>{"12", "230", "78%", "1200", "1.2 s"}));
    // Ties the drawn view to the static function, so the texts checked above hold for the view
    // too.
    TotalsView view(600, 96);
    view.show(some);
    EXPECT_EQ(view.values(), TotalsView::valuesOf(some));
}

// Leaves the axis at its default, so a test must read the axis from view.shown() after show().
// Dates run from 1 June by index, so more than 30 values would give days that June does not have.
ProgressChart chartOf(std::vector<double> values, std::optional<std::size_t> best = {}) {
    ProgressChart c;
    c.metric = ChartMetric::score;
    for (std::size_t i = 0; i < values.size(); ++i) {
        c.points.push_back({i, {2024, 6, 1 + static_cast<int>(i), 10, 0, 0}, values[i], false, {}});
    }
    // An index into the points, not a value; left empty, the chart has no best.
    c.best = best;
    return c;
}

// Looks at direct children only, so a text nested in another sprite would not be found.
std::vector<std::string> textsOf(const engine::Sprite& view) {
    std::vector<std::string> out;
    for (const auto& child : view.children()) {
        if (const auto* f = dynamic_cast<const engine::TextField*>(child.get())) {
            out.push_back(f->text());
        }
    }
    return out;
}

// Compares whole texts: "BEST 350" does not count as "350".
bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Points stand evenly from left to right, oldest first, at the height of their value on
// the axis drawn; the axis keeps its ticks at least 26 units apart.
TEST(ProgressViewsTest, PointsStandWhereTheirValuesAre) {
    // One value, or several equal ones, span no range of their own, so these rows check that the
    // axis still gets one.
    const struct {
        const char* what;
        std::vector<double> values;
        float height;
    } cases[] = {
        {"one match", {350}, 220},
        {"all values equal", {1200, 1200, 1200}, 220},
        {"rising", {100, 250, 700, 400}, 220},
        {"very large scores", {5, 1234567890}, 220},
        {"a short chart", {12, 40, 33, 90, 51}, 170},
        {"a tall chart", {12, 40, 33, 90, 51}, 420},
        {"a full chart", std::vector<double>(30, 77), 220},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChartView view(616, c.height, {"SCORE", 0xF5C519, "none"});
        // Point 0 is named best whatever its value: the rising row must read "BEST 100" although
        // 700 is higher. The view has to take the best from the chart, not work it out.
        view.show(chartOf(c.values, 0));
        const ProgressChart& shown = view.shown();
        const engine::Rectangle plot = view.plot();
        ASSERT_EQ(view.points().size(), c.values.size());
        // Each point stands in the middle of an equal slot: four values stand at 1/8, 3/8, 5/8 and
        // 7/8 of the width, a single one at the centre.
        const float slot = plot.width / static_cast<float>(c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            const auto& p = view.points()[i];
            EXPECT_NEAR(p.x, plot.x + slot * (static_cast<float>(i) + 0.5f), 0.01);
            // y grows downwards, hence 1 - share: the axis minimum lies on the bottom edge of the
            // plot. An axis with min equal to max would divide by zero here.
            const double share = (c.values[i] - shown.axis.min) / (shown.axis.max - shown.axis.min);
            EXPECT_NEAR(p.y, plot.y + plot.height * (1 - share), 0.01);
            // The position check alone would accept a point drawn outside the plot for a value
            // beyond the axis; these bounds demand that the axis covers every value.
            EXPECT_GE(p.y, plot.y - 0.01) << "within the plot";
            EXPECT_LE(p.y, plot.y + plot.height + 0.01);
        }
        // Counts the gaps between ticks, one fewer than the ticks; a plot 130 high has room for at
        // most 5 gaps of 26.
        const auto ticks = static_cast<float>(shown.axis.ticks.size() - 1);
        EXPECT_GE(plot.height / ticks, 26 - 0.01) << "ticks keep apart";
        EXPECT_LE(ticks, ChartView::intervalsFor(plot.height));
        const auto texts = textsOf(view);
        for (double t : shown.axis.ticks) EXPECT_TRUE(has(texts, ProgressText::scoreTick(t)));
        EXPECT_TRUE(has(texts, "BEST " + ProgressText::scoreTick(c.values[0])));
        EXPECT_EQ(view.note(), "BEST " + ProgressText::scoreTick(c.values[0]));
        // The first and the last day, or the one day.
        EXPECT_TRUE(has(texts, "2024-06-01"));
        // A single match has one date, already checked; the full chart ends on 2024-06-30.
        if (c.values.size() > 1) {
            EXPECT_TRUE(has(texts, ProgressText::day(shown.points.back().date)));
        }
    }
}

TEST(ProgressViewsTest, AChartWithoutPointsSaysSoAndATimeChartThatLowerIsBetter) {
    ChartView view(616, 220, {"AVERAGE DECISION TIME", 0x7FD4FF, "No decision times yet"});
    ProgressChart times;
    times.metric = ChartMetric::decisionTime;
    times.lowerIsBetter = true;
    // The chart has neither points nor an axis of its own, so the range checked below has to come
    // from show().
    view.show(times);
    EXPECT_TRUE(view.points().empty());
    const auto texts = textsOf(view);
    EXPECT_TRUE(has(texts, "No decision times yet"));
    EXPECT_TRUE(has(texts, "lower is better"));
    EXPECT_TRUE(has(texts, "AVERAGE DECISION TIME"));
    EXPECT_TRUE(has(texts, "0 s"));
    // A mode never played: the empty range of the metric, in as many ticks as fit.
    EXPECT_GE(view.shown().axis.max, ProgressChart::limitsOf(ChartMetric::decisionTime).emptyTop);
    EXPECT_LE(view.shown().axis.ticks.size() - 1,
              static_cast<std::size_t>(ChartView::intervalsFor(view.plot().height)));
    // Drawn again, nothing of the first drawing stays.
    const int children = view.numChildren();
    // The same chart must give the same number of children, so a show() that added to the old
    // drawing would be caught.
    view.show(times);
    EXPECT_EQ(view.numChildren(), children);
}

}  // namespace
}  // namespace training
