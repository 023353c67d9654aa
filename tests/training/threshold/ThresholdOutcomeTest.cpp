// What the result screen says of the newest test of a mode: its number, the test before it
// (of that mode, at that speed), and the baseline of the mode's first three tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "training/threshold/ThresholdOutcome.h"

namespace training {
namespace {

// Builds a threshold record. The decision and reversal counts are fixed, so one countsText()
// expectation holds for every case; speed defaults to 1.0, and only the case about another speed
// overrides it.
HistoryRecord test(const char* mode, double threshold, double speed = 1.0) {
    HistoryRecord r;
    r.kind = HistoryKind::threshold;
    r.mode = mode;
    r.threshold = threshold;
    r.speed = speed;
    r.decisions = 24;
    r.reversals = 8;
    return r;
}

TEST(ThresholdOutcomeTest, TheNewestTestAgainstTheOneBeforeAndTheBaseline) {
    struct Case {
        const char* what;
        std::vector<HistoryRecord> records;
        std::vector<std::string> texts;  // number, previous, baseline
    };
    // Records stand oldest first, and the last is the test being reported. With 4.0, 3.5 and 3.0
    // the baseline is their mean, 3.5: a fourth test of 2.5 is 1.0 s quicker, while 3.54 is off by
    // only 0.04, which rounds to nothing at one decimal and reads "the same". The 5v2 test run at
    // speed 1.5 is passed over, so the next one at 1.0 counts as the first.
    const Case cases[] = {
        {"the first test",
         {test("3v1", 3.14)},
         {"YOUR NUMBER: 3.1 s at 80 %", "Your first test", "Baseline test 1 of 3"}},
        {"the third, another mode's between",
         {test("3v1", 4.0), test("5v2", 2.0), test("3v1", 3.5), test("3v1", 3.06)},
         {"YOUR NUMBER: 3.1 s at 80 %", "Previous: 3.5 s", "Baseline test 3 of 3"}},
        {"quicker than the baseline",
         {test("3v1", 4.0), test("3v1", 3.5), test("3v1", 3.0), test("3v1", 2.5)},
         {"YOUR NUMBER: 2.5 s at 80 %", "Previous: 3.0 s", "Baseline 3.5 s: 1.0 s quicker"}},
        {"slower than the baseline",
         {test("3v1", 4.0), test("3v1", 3.5), test("3v1", 3.0), test("3v1", 3.7)},
         {"YOUR NUMBER: 3.7 s at 80 %", "Previous: 3.0 s", "Baseline 3.5 s: 0.2 s slower"}},
        {"the same, to the tenth shown",
         {test("3v1", 4.0), test("3v1", 3.5), test("3v1", 3.0), test("3v1", 3.54)},
         {"YOUR NUMBER: 3.5 s at 80 %", "Previous: 3.0 s", "Baseline 3.5 s: the same"}},
        {"a test at another speed is no comparison",
         {test("5v2", 3.0, 1.5), test("5v2", 4.0)},
         {"YOUR NUMBER: 4.0 s at 80 %", "Your first test", "Baseline test 1 of 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchHistory history;
        for (const HistoryRecord& r : c.records) history.append(r);
        const std::string mode = c.records.back().mode;
        const auto o = ThresholdOutcome::latest(history, mode);
        // Stops here when there is no outcome, since the lines below dereference it.
        ASSERT_TRUE(o);
        EXPECT_EQ((std::vector<std::string>{o->numberText(), o->previousText(), o->baselineText()}),
                  c.texts);
        EXPECT_EQ(o->countsText(), "24 decisions, 8 reversals");
    }
}

TEST(ThresholdOutcomeTest, NoTestOfTheModeNoOutcome) {
    MatchHistory history;
    history.append(test("5v2", 3.0));
    // A record with the right mode that was never marked as a threshold test: the mode alone must
    // not yield an outcome.
    HistoryRecord match;
    match.mode = "3v1";
    history.append(match);
    EXPECT_FALSE(ThresholdOutcome::latest(history, "3v1"));
    EXPECT_FALSE(ThresholdOutcome::latest(MatchHistory{}, "5v2"));
}

}  // namespace
}  // namespace training
