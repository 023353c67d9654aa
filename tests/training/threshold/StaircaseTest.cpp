/*
 * Checks the time allowance a player gets per decision, by replaying strings of outcomes and by
 * simulating a player with a fixed level. A good decision lowers the allowance by one step, a poor
 * one raises it by four, and the result is held between 1000 and 7000 ms. A change of direction is
 * a reversal, stored as the allowance in force at that decision; from the second one on the step
 * is 200 ms instead of 500. The run ends at 8 reversals or 40 decisions, and threshold() then
 * gives seconds.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "training/threshold/Staircase.h"

namespace training {
namespace {

// "G" a good decision, "P" a poor one.
Staircase run(const std::string& outcomes) {
    // Any character but 'G' counts as poor. A string must not run past the decision that finishes
    // the staircase, since later ones are refused and the count would no longer match its length.
    Staircase s;
    for (char c : outcomes) s.record(c == 'G');
    return s;
}

std::string times(int n, const std::string& part) {
    std::string out;
    for (int i = 0; i < n; ++i) out += part;
    return out;
}

// 7.0 s down to 1.0 s in 0.5 s steps: the allowances of 13 good decisions in a row.
std::vector<int> downFromTheTop() {
    std::vector<int> v;
    for (int ms = 7000; ms >= 1000; ms -= 500) v.push_back(ms);
    return v;
}

TEST(StaircaseTest, OutcomeSequences) {
    struct Case {
        const char* what;
        std::string outcomes;
        std::vector<int> madeAt;  // the allowances of the first decisions
        std::vector<int> reversalsMs;
        int nextMs;
        int stepMs;
        std::optional<double> threshold;
    };
    std::vector<int> allGood = downFromTheTop();
    // The fourteenth decision is made at 1000 again, which shows the floor holding.
    allGood.push_back(1000);
    // The six-reversal case, traced: four good ones lead from 7000 to 5000, where a poor one adds
    // 2000. Ten good ones at 200 each lead back to 5000, and a poor one adds 800; the next poor
    // one falls at 3800 and leads to 4600. The six sum to 31200, so the mean is 5200 ms.
    const std::vector<Case> cases = {
        {"nothing yet", "", {}, {}, 7000, 500, std::nullopt},
        {"all good: down in coarse steps to the floor and held there, no reversal",
         times(40, "G"),
         allGood,
         {},
         1000,
         500,
         1.0},
        {"all poor: held at the ceiling, no reversal",
         times(40, "P"),
         {7000, 7000, 7000},
         {},
         7000,
         500,
         7.0},
        {"alternating: every decision after the first reverses; 8 end the test",
         "GPGPGPGPG",
         {7000, 6500, 7000, 6800, 7000, 6800, 7000, 6800, 7000},
         {6500, 7000, 6800, 7000, 6800, 7000, 6800, 7000},
         6800,
         200,
         // the last 6 only: all 8 would give 6.8625
         6.9},
        {"a poor one takes four coarse steps; the second reversal's own move is already fine",
         "GGPGG",
         {7000, 6500, 6000, 7000, 6800},
         {6000, 7000},
         6600,
         200,
         std::nullopt},
        {"a clamped move keeps its direction: poor at 7.0 then good reverses",
         "PG",
         {7000, 7000},
         {7000},
         6500,
         500,
         std::nullopt},
        {"off the floor in a coarse step, back in fine ones",
         times(14, "G") + "PGP",
         {},
         {1000, 3000, 2800},
         3600,
         200,
         std::nullopt},
        {"40 decisions and 2 reversals: the mean of the last 10 allowances",
         times(20, "G") + "P" + times(19, "G"),
         {},
         {1000, 3000},
         1000,
         200,
         // 1.2 s, then nine at the floor
         1.02},
        {"40 decisions and 6 reversals: the mean at those 6",
         "GGGG"
         "P" +
             times(10, "G") + "P" + times(10, "G") + "P" + times(13, "G"),
         {},
         {5000, 7000, 5000, 5800, 3800, 4600},
         2000,
         200,
         5.2},
    };
    for (const auto& c : cases) {
        const Staircase s = run(c.outcomes);
        const int n = static_cast<int>(c.outcomes.size());
        EXPECT_EQ(s.decisions(), n) << c.what;
        // Must stop the test first: with fewer allowances than madeAt holds, the end iterator
        // below would lie past the vector. An empty madeAt leaves the allowances unchecked.
        ASSERT_GE(s.allowancesMs().size(), c.madeAt.size()) << c.what;
        EXPECT_EQ(std::vector<int>(s.allowancesMs().begin(),
                                   s.allowancesMs().begin() + std::ssize(c.madeAt)),
                  c.madeAt)
            << c.what;
        EXPECT_EQ(s.reversalAllowancesMs(), c.reversalsMs) << c.what;
        EXPECT_EQ(s.reversals(), std::ssize(c.reversalsMs)) << c.what;
        EXPECT_EQ(s.allowanceMs(), c.nextMs) << c.what;
        EXPECT_EQ(s.stepMs(), c.stepMs) << c.what;
        EXPECT_EQ(s.finished(), c.threshold.has_value()) << c.what;
        // Dereferencing an empty threshold below would be undefined, so a mismatch ends the test
        // here.
        ASSERT_EQ(s.threshold().has_value(), c.threshold.has_value()) << c.what;
        if (c.threshold) {
            EXPECT_NEAR(*s.threshold(), *c.threshold, 1e-9) << c.what;
        }
        EXPECT_EQ(s.goodDecisions(), std::count(c.outcomes.begin(), c.outcomes.end(), 'G'))
            << c.what;
    }
}

// A player who decides well exactly when given at least `levelMs`: the staircase must settle
// on that level from above (goods take it down, a poor one sends it back up), never leave the
// clock's range, and end in time.
TEST(StaircaseTest, SettlesOnTheLevelOfAPlayerWithAFixedOne) {
    // Each level lies above the 1000 ms floor, so the player fails somewhere on the way down; at
    // or below it every decision would be good and no reversal could occur.
    for (const int levelMs : {1200, 3000, 5500, 6900}) {
        Staircase s;
        while (!s.finished()) {
            ASSERT_GE(s.allowanceMs(), Staircase::MIN_MS) << levelMs;
            ASSERT_LE(s.allowanceMs(), Staircase::MAX_MS) << levelMs;
            s.record(s.allowanceMs() >= levelMs);
        }
        EXPECT_EQ(s.reversals(), Staircase::MAX_REVERSALS) << levelMs;
        EXPECT_LT(s.decisions(), Staircase::MAX_DECISIONS) << levelMs;
        // Fine steps: it dips at most one step below the level and climbs at most four above.
        EXPECT_GE(*s.threshold(), (levelMs - Staircase::FINE_STEP_MS) / 1000.0) << levelMs;
        EXPECT_LE(*s.threshold(), (levelMs + 4 * Staircase::FINE_STEP_MS) / 1000.0) << levelMs;
    }
    // Worked through once: reversals at 2.5, 4.5, then 2.9 and 3.7 in turn.
    Staircase s;
    while (!s.finished()) s.record(s.allowanceMs() >= 3000);
    // Coarse steps fail at 2500, and 2000 more gives 4500; fine steps then fail at 2900, and 800
    // more gives 3700. The last six average 3300 ms.
    EXPECT_EQ(s.reversalAllowancesMs(),
              (std::vector<int>{2500, 4500, 2900, 3700, 2900, 3700, 2900, 3700}));
    EXPECT_NEAR(*s.threshold(), 3.3, 1e-9);
    EXPECT_EQ(s.decisions(), 30);
}

TEST(StaircaseTest, JsonForTheDriver) {
    EXPECT_EQ(Staircase().toJson(),
              nlohmann::json::parse(
                  R"({"allowance": 7.0, "reversals": 0, "decisions": 0, "step": 0.5})"));
    // JSON numbers are compared without a tolerance, so the seconds must be the very doubles the
    // parser reads from 6.6 and 0.2.
    EXPECT_EQ(run("GGPGG").toJson(),
              nlohmann::json::parse(
                  R"({"allowance": 6.6, "reversals": 2, "decisions": 5, "step": 0.2})"));
}

TEST(StaircaseTest, ADecisionAfterTheEndIsRefused) {
    Staircase s = run(times(40, "P"));
    ASSERT_TRUE(s.finished());
    const engine::MisuseTolerated tolerated;
    s.record(true);
    // Had it been taken, a good decision after poor ones would be a reversal and lower the
    // allowance to 6500. The threshold alone would not show it: the last ten allowances would
    // still average 7.0.
    EXPECT_EQ(s.decisions(), 40);
    EXPECT_EQ(s.goodDecisions(), 0);
    EXPECT_EQ(s.reversals(), 0);
    EXPECT_EQ(s.allowanceMs(), 7000);
    EXPECT_EQ(*s.threshold(), 7.0);
}

}  // namespace
}  // namespace training
