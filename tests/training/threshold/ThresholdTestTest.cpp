// How a threshold test reads the match's decisions: each decision of the clock judged once,
// as recorded when its pass arrived, poor when a mistake followed it; moves never count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "training/threshold/ThresholdTest.h"

namespace training {
namespace {

// The first three add a record to the decision log; Arrive and Mistake add nothing and instead
// have the test read the log as it stands.
enum class Step { Good, Poor, Move, Arrive, Mistake };

DecisionRecord record(DecisionKind kind, bool good) {
    DecisionRecord r;
    r.kind = kind;
    r.good = good;
    return r;
}

TEST(ThresholdTestTest, VerdictsFromTheDecisionLog) {
    using S = Step;
    // The clock starts at 7000 ms. A good verdict takes it to 6500, and a poor one from there
    // brings it back to 7000, the top. In the move case the newest record at the second Arrive is
    // a move marked not good, yet the verdict comes from the good pass logged before it, so the
    // clock still goes down.
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::vector<int> allowancesMs;  // of each decision judged
        int nextMs;
    } cases[] = {
        {"nothing arrived yet: no verdict", {S::Good}, {}, 7000},
        {"a good pass that arrived", {S::Good, S::Arrive}, {7000}, 6500},
        {"a lesser choice that arrived is poor",
         {S::Good, S::Arrive, S::Poor, S::Arrive},
         {7000, 6500},
         7000},
        {"a good choice then intercepted is poor",
         {S::Good, S::Arrive, S::Good, S::Mistake},
         {7000, 6500},
         7000},
        {"a clock run out or a refused spot (its record) then the mistake",
         {S::Good, S::Arrive, S::Poor, S::Mistake},
         {7000, 6500},
         7000},
        {"a mistake after no decision moves nothing",
         {S::Good, S::Arrive, S::Mistake},
         {7000},
         6500},
        {"move orders are no decisions of the clock",
         {S::Move, S::Arrive, S::Good, S::Move, S::Arrive},
         {7000},
         6500},
        {"each decision is judged once", {S::Good, S::Arrive, S::Arrive, S::Mistake}, {7000}, 6500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh test and log, because both the staircase and what has already
        // been judged carry over from step to step.
        ThresholdTest test("3v1");
        DecisionLog log;
        for (const Step s : c.steps) {
            switch (s) {
                case S::Good:
                    log.add(record(DecisionKind::pass, true));
                    break;
                case S::Poor:
                    log.add(record(DecisionKind::position, false));
                    break;
                case S::Move:
                    log.add(record(DecisionKind::move, false));
                    break;
                case S::Arrive:
                    test.passArrived(log);
                    break;
                case S::Mistake:
                    test.mistake(log);
                    break;
            }
        }
        // This list holds the allowance each judged decision was played with, so its length is
        // also the number of verdicts; allowanceMs() is what the next decision would get.
        EXPECT_EQ(test.staircase().allowancesMs(), c.allowancesMs);
        EXPECT_EQ(test.staircase().allowanceMs(), c.nextMs);
    }
}

TEST(ThresholdTestTest, NothingIsJudgedOnceTheStaircaseHasFinished) {
    ThresholdTest test("5v2");
    DecisionLog log;
    // Five decisions more than the staircase takes, all good: the count must stay at the maximum,
    // and with no mistake to raise the clock the threshold ends at 1 s.
    for (int i = 0; i < Staircase::MAX_DECISIONS + 5; ++i) {
        log.add(record(DecisionKind::pass, true));
        test.passArrived(log);
    }
    EXPECT_TRUE(test.finished());
    EXPECT_EQ(test.staircase().decisions(), Staircase::MAX_DECISIONS);
    ASSERT_TRUE(test.staircase().threshold());
    EXPECT_DOUBLE_EQ(*test.staircase().threshold(), 1.0);
}

// A Blitz mode maps to the Classic mode of the same size, and an empty mode falls back to 3v1.
TEST(ThresholdTestTest, ATestRunsInTheClassicModeOfItsSize) {
    for (const auto& [mode, classic, out, in] :
         {std::tuple{"3v1", "3v1", 3, 1}, std::tuple{"3v1Blitz", "3v1", 3, 1},
          std::tuple{"5v2", "5v2", 5, 2}, std::tuple{"5v2Blitz", "5v2", 5, 2},
          std::tuple{"", "3v1", 3, 1}}) {
        SCOPED_TRACE(mode);
        const nlohmann::json r = ThresholdTest::matchRecord(mode);
        EXPECT_EQ(r.at("mode"), classic);
        EXPECT_EQ(r.at("outPlayers"), out);
        EXPECT_EQ(r.at("inPlayers"), in);
        EXPECT_TRUE(ThresholdTest::isTest(r));
    }
    // An ordinary match record with a mode is not taken for a test, and a JSON null is answered
    // with false rather than an exception.
    EXPECT_FALSE(ThresholdTest::isTest(nlohmann::json{{"mode", "3v1"}}));
    EXPECT_FALSE(ThresholdTest::isTest(nullptr));
}

}  // namespace
}  // namespace training
