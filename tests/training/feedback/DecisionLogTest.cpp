/*
 * Checks how a single decision is judged and rated, how a list of them is summed up, and how the
 * log stores them. Records come from the factory functions of DecisionRecord, one for each way a
 * decision can end; DecisionSummary::of condenses them, and GameOverTexts::summaryLines turns that
 * summary into the lines a player reads. The tests are mostly tables whose rows sit on the edges
 * of the rules, so a changed threshold or rounding shows up under the name of its row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "training/feedback/DecisionLog.h"
#include "training/feedback/GameOverTexts.h"

namespace training {
namespace {

// A lane has to be wider than this to count as open; a clearance of exactly 32 is blocked.
constexpr double kReach = 32;
using K = DecisionKind;

TEST(DecisionRecordTest, ReceiverChoicesJudgedByTheMatchRuleAndRatedByTheirLane) {
    struct Case {
        const char* what;
        K kind;
        bool mate;
        double c, best;
        bool good;
        int quality;
    };
    // Quality is the margin over the reach as a share of the best margin: 82 against 132 gives (82
    // - 32) / (132 - 32) = 50. An open lane gets at least 1 (32.1 would round to 0) and stays at
    // 99 until it equals the best. A choice can be good at quality 0, when it lies within 30 of
    // the best: 20 against 40 is good, 20 against 120 is not.
    const Case cases[] = {
        {"the most open team-mate", K::pass, true, 120, 120, true, 100},
        {"open, half the best margin", K::pass, true, 82, 132, true, 50},
        {"just open: above a blocked one", K::pass, true, 32.1, 132, true, 1},
        {"nearly the best: below the best", K::pass, true, 131.9, 132, true, 99},
        {"exactly at the reach: blocked", K::pass, true, 32, 100, false, 0},
        {"blocked but within 30 of a blocked best", K::pass, true, 20, 40, true, 0},
        {"blocked, far below the best", K::pass, true, 20, 120, false, 0},
        {"every lane blocked, the least blocked", K::pass, true, 30, 30, true, 0},
        {"near nobody, close to the best", K::pass, false, 200, 210, true, 0},
        {"near nobody, far from the best", K::pass, false, 200, 100, false, 0},
        {"Blitz, open lesser", K::blitzPass, true, 57, 132, true, 25},
        {"Blitz, into a blocked lane", K::blitzPass, true, 10, 132, false, 0},
    };
    for (const auto& c : cases) {
        const auto r = DecisionRecord::receiver(c.kind, 1500, c.mate, c.c, c.best, 170, kReach);
        // Fields in order: kind, time, good, bonus, clearance, best clearance, quality. The bonus
        // of 170 is recorded as given, even for a choice that is not good.
        EXPECT_EQ(r, (DecisionRecord{c.kind, 1500, c.good, 170, c.c, c.best, c.quality})) << c.what;
        EXPECT_FALSE(r.timedOut()) << c.what;
    }
}

TEST(DecisionRecordTest, SpotChoicesRatedAgainstTheBestReachableSpot) {
    struct Case {
        const char* what;
        K kind;
        double before, after, best;
        bool good;
        double bestRecorded;
        int quality;
    };
    // A spot is good when it is no worse than before or has more than 50 of clearance; exactly 50
    // does not do. Quality is again the share of the best margin, rounded: 60 against 120 gives 28
    // / 88, so 32. A spot that beats the best one tried raises the recorded best, 200 instead of
    // 150, so quality stays within 100.
    const Case cases[] = {
        {"better but still blocked", K::position, 10, 20, 150, true, 150, 0},
        {"worse but open beyond 50", K::position, 120, 60, 120, true, 120, 32},
        {"worse and within 50", K::position, 45, 40, 140, false, 140, 7},
        {"worse and exactly 50", K::position, 60, 50, 150, false, 150, 15},
        {"the best spot there was", K::position, 20, 150, 150, true, 150, 100},
        {"better than every spot tried", K::position, 30, 200, 150, true, 200, 100},
        {"a move order, no worse", K::move, 80, 80, 160, true, 160, 38},
    };
    for (const auto& c : cases) {
        const auto r = DecisionRecord::spot(c.kind, 900, c.before, c.after, c.best, 60, kReach);
        EXPECT_EQ(r, (DecisionRecord{c.kind, 900, c.good, 60, c.after, c.bestRecorded, c.quality}))
            << c.what;
    }
}

TEST(DecisionRecordTest, TimeoutsAndRefusedTapsAreNotGoodAndScoreNothing) {
    // A timeout has no clearance because nothing was chosen, but keeps the best one when it is
    // known.
    const auto late = DecisionRecord::clockRanOut(K::pass, 7000, 120.0);
    EXPECT_EQ(late, (DecisionRecord{K::pass, 7000, false, 0, std::nullopt, 120.0, 0}));
    EXPECT_TRUE(late.timedOut());

    const auto lateBlind = DecisionRecord::clockRanOut(K::position, 6500, std::nullopt);
    EXPECT_EQ(lateBlind,
              (DecisionRecord{K::position, 6500, false, 0, std::nullopt, std::nullopt, 0}));

    // A wide-open lane to a spot beyond the wrong-position reach is still a refused tap.
    const auto far = DecisionRecord::refused(K::position, 1200, 300, 150.0);
    EXPECT_EQ(far, (DecisionRecord{K::position, 1200, false, 0, 300.0, 150.0, 0}));
    EXPECT_FALSE(far.timedOut());
}

TEST(DecisionRecordTest, BestClearanceOverTheSpotsGiven) {
    const std::vector<engine::Point> defenders{{320, 400}};
    const engine::Point ball{120, 400};
    // Lanes along y = 400 run over the defender; the higher the spot, the wider the lane.
    EXPECT_DOUBLE_EQ(DecisionRecord::bestClearanceOver(ball, {{520, 400}}, defenders), 0);
    // The spot at (120, 100) gives 200, as the ball's end of that lane is the point nearest the
    // defender; (320, 300) gives only about 89, so the largest value is returned.
    EXPECT_DOUBLE_EQ(
        DecisionRecord::bestClearanceOver(ball, {{520, 400}, {120, 100}, {320, 300}}, defenders),
        200);
    EXPECT_DOUBLE_EQ(DecisionRecord::bestClearanceOver(ball, {}, defenders), 0);
}

// Whole objects are compared, so an extra or missing key fails as well as a wrong value.
TEST(DecisionRecordTest, JsonHasExactlyTheDriversKeysWithNullWhereThereIsNoValue) {
    EXPECT_EQ(DecisionRecord::receiver(K::pass, 1500, true, 82, 132, 170, kReach).toJson(),
              nlohmann::json::parse(R"({"kind": "pass", "ms": 1500, "good": true, "bonus": 170,
                  "clearance": 82.0, "bestClearance": 132.0, "quality": 50})"));
    EXPECT_EQ(DecisionRecord::clockRanOut(K::position, 6500, std::nullopt).toJson(),
              nlohmann::json::parse(R"({"kind": "position", "ms": 6500, "good": false,
                  "bonus": 0, "clearance": null, "bestClearance": null, "quality": 0})"));
    const std::pair<K, const char*> names[] = {{K::pass, "pass"},
                                               {K::position, "position"},
                                               {K::move, "move"},
                                               {K::blitzPass, "blitzPass"}};
    for (const auto& [kind, name] : names) {
        EXPECT_EQ(DecisionRecord::clockRanOut(kind, 1, std::nullopt).toJson()["kind"], name);
    }
}

// Bonus and clearances are fixed because the summary tests vary only time, verdict and quality.
DecisionRecord made(K kind, int ms, bool good, int quality) {
    return {kind, ms, good, 0, 100.0, 100.0, quality};
}

TEST(DecisionSummaryTest, CountsAveragesAndFastestOverDecisionLists) {
    struct Case {
        const char* what;
        std::vector<DecisionRecord> records;
        int passes;
        DecisionSummary summary;
        std::vector<std::string> lines;
    };
    // The pass count is handed in separately and need not match the records. With the timeout, the
    // average is (2000 + 1000 + 7000) / 3 ms and the fastest 1000. The refused tap's 450 ms do
    // count as fastest, and the mean quality of 67 / 2 = 33.5 is shown as 34.
    const std::vector<Case> cases = {
        {"an empty match", {}, 0, {}, {"Passes: 0", "No decisions this match"}},
        {"one quick good pass",
         {made(K::pass, 1234, true, 100)},
         1,
         {1, 1, 100.0, 1234.0, 1234},
         {"Passes: 1", "Good decisions: 1 of 1", "Average quality: 100 of 100",
          "Decision time: 1.2 s average, 1.2 s fastest"}},
        {"a timeout counts its whole allowance but is never the fastest",
         {made(K::pass, 2000, true, 100), made(K::position, 1000, true, 50),
          DecisionRecord::clockRanOut(K::pass, 7000, 90.0)},
         4,
         {3, 2, 50.0, 10000.0 / 3, 1000},
         {"Passes: 4", "Good decisions: 2 of 3", "Average quality: 50 of 100",
          "Decision time: 3.3 s average, 1.0 s fastest"}},
        {"only a timeout: no fastest time",
         {DecisionRecord::clockRanOut(K::pass, 7000, std::nullopt)},
         2,
         {1, 0, 0.0, 7000.0, std::nullopt},
         {"Passes: 2", "Good decisions: 0 of 1", "Average quality: 0 of 100",
          "Decision time: 7.0 s average, none in time"}},
        {"a refused tap is a decision made, quickly and badly",
         {DecisionRecord::refused(K::position, 450, 300, 150.0), made(K::move, 2550, false, 67)},
         12,
         {2, 0, 33.5, 1500.0, 450},
         {"Passes: 12", "Good decisions: 0 of 2", "Average quality: 34 of 100",
          "Decision time: 1.5 s average, 0.5 s fastest"}},
    };
    for (const auto& c : cases) {
        const auto s = DecisionSummary::of(c.records);
        EXPECT_EQ(s.count, c.summary.count) << c.what;
        EXPECT_EQ(s.goodCount, c.summary.goodCount) << c.what;
        // Presence is asserted first, since reading an empty optional below would be undefined; an
        // empty match has no averages.
        ASSERT_EQ(s.averageQuality.has_value(), c.summary.averageQuality.has_value()) << c.what;
        if (s.averageQuality) {
            EXPECT_DOUBLE_EQ(*s.averageQuality, *c.summary.averageQuality) << c.what;
        }
        ASSERT_EQ(s.averageMs.has_value(), c.summary.averageMs.has_value()) << c.what;
        if (s.averageMs) {
            EXPECT_DOUBLE_EQ(*s.averageMs, *c.summary.averageMs) << c.what;
        }
        EXPECT_EQ(s.fastestMs, c.summary.fastestMs) << c.what;
        EXPECT_EQ(GameOverTexts::summaryLines(c.passes, s), c.lines) << c.what;
    }
}

TEST(DecisionLogTest, KeepsEveryRecordInOrderAndItsStorageOverARestart) {
    DecisionLog log;
    // Taken while the log is still empty: the storage must be reserved from the start for this
    // pointer to hold until the log is full.
    const auto* storage = log.records().data();
    for (int i = 0; i < static_cast<int>(DecisionLog::CAPACITY); ++i) {
        log.add(made(K::pass, i, true, 100));
    }
    EXPECT_EQ(log.records().data(), storage);  // no reallocation up to the capacity
    log.add(made(K::move, 9999, false, 0));    // a longer match loses nothing
    ASSERT_EQ(log.records().size(), DecisionLog::CAPACITY + 1);
    EXPECT_EQ(log.records().front().ms, 0);
    EXPECT_EQ(log.records().back().ms, 9999);
    EXPECT_EQ(log.summary().count, static_cast<int>(DecisionLog::CAPACITY) + 1);

    // Read again here because the one record beyond CAPACITY may have made the storage grow; clear
    // must keep whatever size it reached.
    const std::size_t capacity = log.records().capacity();
    log.clear();
    EXPECT_TRUE(log.records().empty());
    EXPECT_EQ(log.records().capacity(), capacity);
    EXPECT_EQ(log.summary(), DecisionSummary{});
    // An empty log must give an empty array, not the null of a default json value.
    EXPECT_EQ(log.toJson(), nlohmann::json::array());

    log.add(DecisionRecord::clockRanOut(K::pass, 7000, std::nullopt));
    log.add(made(K::position, 800, true, 40));
    const auto json = log.toJson();
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[0]["ms"], 7000);  // oldest first
    EXPECT_EQ(json[1]["kind"], "position");
}

}  // namespace
}  // namespace training
