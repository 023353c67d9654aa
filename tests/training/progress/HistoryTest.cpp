/*
 * Checks how one history record is built, stored and read back, and how a whole history keeps,
 * loads and repairs its list. Two JSON fixtures, one for each kind of record, serve both as the
 * expected output of the factories and as the valid base that tests copy and damage. Loading
 * reports through a result that carries a problem text beside the record or history, and the tests
 * compare those texts because they are how a damaged value is explained. Record checks come first,
 * then the list built on them, where a bad record costs only itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "training/progress/MatchHistory.h"
#include "training/threshold/Staircase.h"

namespace training {
namespace {

using json = nlohmann::json;

// For records whose date plays no part in the check.
const LocalTime kNoon{2024, 5, 1, 12, 0, 0};

// The score doubles as a serial number: tests append scored(0), scored(1) and so on, then read the
// scores to see which records survived and in what order.
HistoryRecord scored(long long score) {
    return HistoryRecord::ofMatch({"3v1", score, 3, "TIME OVER", false}, {}, kNoon, 1.0);
}

// Must stay valid as it stands, since the damage cases rely on their one change being the only
// fault. The average of 1834 is the stored form of the 1833.5 passed to the factory below.
const json kMatch = json::parse(R"({"kind": "match", "mode": "5v2", "date": "2024-05-01T14:03:09",
    "speed": 1.25, "decisions": 9, "goodDecisions": 7, "score": 350, "passes": 12,
    "averageMs": 1834, "fastestMs": 700, "reason": "BALL INTERCEPTED", "newBest": true})");
// The counts and the threshold are what the simulated staircase run below produces, so a change to
// the staircase's rules can fail the comparison with this fixture.
const json kTest = json::parse(R"({"kind": "threshold", "mode": "3v1",
    "date": "2024-05-02T09:00:00", "speed": 1.0, "decisions": 30, "goodDecisions": 26,
    "threshold": 3.3, "reversals": 8, "settings": {"reducedMotion": true, "textScale": 1.25}})");

TEST(HistoryRecordTest, BuiltFromTheMatchsDecisionSummaryAndItsOwnValues) {
    const MatchEnd end{"5v2", 350, 12, "BALL INTERCEPTED", true};
    // The stored form has no percentage, only the two counts it can be worked out from, so the
    // 80.0 given here leaves no trace in the JSON.
    const auto r = HistoryRecord::ofMatch(end, {9, 7, 80.0, 1833.5, 700},
                                          *LocalTime::parse("2024-05-01T14:03:09"), 1.25);
    EXPECT_EQ(r.toJson(), kMatch);  // the average rounded half up

    // No decision: neither time is there. Only timeouts: an average, no fastest.
    const auto none = HistoryRecord::ofMatch(end, {}, kNoon, 1.0).toJson();
    EXPECT_FALSE(none.contains("averageMs"));
    EXPECT_FALSE(none.contains("fastestMs"));
    // Two decisions, both timeouts at 7000 ms: the average exists, but there is no fastest time to
    // report.
    const auto late = HistoryRecord::ofMatch(end, {2, 0, 0.0, 7000.0, std::nullopt}, kNoon, 1.0);
    EXPECT_EQ(late.averageMs, 7000);
    EXPECT_EQ(late.fastestMs, std::nullopt);
    EXPECT_FALSE(late.toJson().contains("fastestMs"));
    // None good out of two is a real 0 percent, while none out of none has no percentage at all.
    // Callers have to keep the two apart.
    EXPECT_EQ(late.goodPercent(), 0.0);
    EXPECT_EQ(HistoryRecord::ofMatch(end, {}, kNoon, 1.0).goodPercent(), std::nullopt);
}

TEST(HistoryRecordTest, BuiltFromAFinishedStaircase) {
    Staircase s;
    while (!s.finished()) s.record(s.allowanceMs() >= 3000);
    // The braces of name and value pairs become a JSON object, which is the form the settings
    // member must have.
    const auto r = HistoryRecord::ofThreshold("3v1", s, *LocalTime::parse("2024-05-02T09:00:00"),
                                              1.0, {{"reducedMotion", true}, {"textScale", 1.25}});
    EXPECT_EQ(r.toJson(), kTest);
}

TEST(HistoryRecordTest, StoredFormReadsBackTheSameRecord) {
    for (const json& stored : {kMatch, kTest}) {
        // The record is optional and the problem text is empty on success, so the text is streamed
        // into the assertion to explain a failure.
        const auto parsed = HistoryRecord::fromJson(stored);
        ASSERT_TRUE(parsed.record) << parsed.problem;
        EXPECT_EQ(parsed.problem, "");
        EXPECT_EQ(parsed.record->toJson(), stored);
    }
    // What a record may leave out: the speed (1.0), the times without decisions, the settings.
    json minimal = kMatch;
    minimal.erase("speed");
    // The counts have to go to 0 before the times are erased: an average missing while there are
    // decisions is an error, and good decisions may not exceed decisions.
    minimal["decisions"] = 0;
    minimal["goodDecisions"] = 0;
    minimal.erase("averageMs");
    minimal.erase("fastestMs");
    const auto m = HistoryRecord::fromJson(minimal);
    ASSERT_TRUE(m.record) << m.problem;
    EXPECT_EQ(m.record->speed, 1.0);
    json bare = kTest;
    bare.erase("settings");
    const auto t = HistoryRecord::fromJson(bare);
    ASSERT_TRUE(t.record) << t.problem;
    // Settings that were left out read as an empty object, not as null, so they can be used as an
    // object without a check.
    EXPECT_EQ(t.record->settings, json::object());

    // A newer version's members are kept and written back; so is a member of the other kind.
    json newer = kMatch;
    newer["coachNote"] = "left foot";
    newer["reversals"] = 3;
    const auto n = HistoryRecord::fromJson(newer);
    ASSERT_TRUE(n.record) << n.problem;
    EXPECT_EQ(n.record->toJson(), newer);
}

// Each stored record below is kMatch or kTest with one member damaged.
TEST(HistoryRecordTest, ADamagedMemberIsNamed) {
    struct Case {
        const char* what;
        const json* base;
        const char* key;
        json value;  // null with `erase`: the member removed
        bool erase;
        // Only a part of the expected text, matched by search, so a case can leave out the wording
        // that follows, such as the allowed range.
        const char* problem;
    };
    // Fills the value column where the member is erased and is never stored. The case "average as
    // null" differs: it stores a real null, which is reported as null and not as missing.
    const json gone;
    // Scores stop at 9007199254740992, which is 2 to the 53rd, because a double cannot hold the
    // next whole number; 9007199254740993 is the first one refused. The largest unsigned 64-bit
    // value would turn into -1 if read as signed, so its message must still show it in full. 1e20
    // has no fraction but is held as a floating number, and that alone rules it out. The
    // 1000-character note is below 1024 by itself, so the limit has to count the rest of the
    // record as well.
    const std::vector<Case> cases = {
        {"no kind", &kMatch, "kind", gone, true, "kind is missing"},
        {"unknown kind", &kMatch, "kind", "drill", false, "kind \"drill\" is none of"},
        {"kind not a text", &kMatch, "kind", 1, false, "kind is a whole number, not a text"},
        {"unknown mode", &kMatch, "mode", "7v3", false, "mode \"7v3\" is no mode"},
        {"mode not a text", &kTest, "mode", json::array(), false, "mode is a list, not a text"},
        {"impossible date", &kMatch, "date", "2024-02-30T10:00:00", false,
         "date \"2024-02-30T10:00:00\" is no local date and time"},
        {"date in another form", &kTest, "date", "2024-05-01 10:00:00", false,
         "is no local date and time"},
        {"date as a number", &kMatch, "date", 20240501, false, "date is a whole number"},
        {"speed as a text", &kMatch, "speed", "1", false, "speed is a text, not a number from"},
        {"speed out of range", &kTest, "speed", 3, false, "speed is 3, not a number from 0.5 to 2"},
        {"negative decisions", &kMatch, "decisions", -1, false,
         "decisions is -1, not a whole number from 0 to"},
        {"fractional decisions", &kTest, "decisions", 2.5, false, "decisions is 2.5, not a whole"},
        {"decisions as a text", &kMatch, "decisions", "9", false, "decisions is a text"},
        {"more good decisions than decisions", &kMatch, "goodDecisions", 10, false,
         "goodDecisions 10 exceed decisions 9"},
        {"no score", &kMatch, "score", gone, true, "score is missing"},
        {"negative score", &kMatch, "score", -5, false, "score is -5"},
        {"score beyond an exact double", &kMatch, "score", 9007199254740993LL, false,
         "score is 9007199254740993"},
        {"score as a huge unsigned", &kMatch, "score", 18446744073709551615ULL, false,
         "score is 18446744073709551615"},
        {"score with a fraction", &kMatch, "score", 1e20, false, "score is 1e+20"},
        {"no passes", &kMatch, "passes", gone, true, "passes is missing"},
        {"average as null", &kMatch, "averageMs", nullptr, false, "averageMs is null"},
        {"no average though there were decisions", &kMatch, "averageMs", gone, true,
         "averageMs is missing though there were decisions"},
        {"fastest beyond an hour", &kMatch, "fastestMs", 3600001, false, "fastestMs is 3600001"},
        {"empty reason", &kMatch, "reason", "", false, "reason is no end text"},
        {"a formula for a reason", &kMatch, "reason", "=HYPERLINK(\"x\")", false,
         "reason is no end text"},
        {"a control character in the reason", &kMatch, "reason", "BALL\tLOST", false,
         "reason is no end text"},
        {"reason not a text", &kMatch, "reason", 7, false, "reason is a whole number"},
        {"new best as a text", &kMatch, "newBest", "yes", false, "newBest is a text"},
        {"new best as a number", &kMatch, "newBest", 1, false, "newBest is a whole number"},
        {"a newer member too large", &kMatch, "coachNote", std::string(1000, 'x'), false,
         "more than the 1024 a record may"},
        {"no threshold", &kTest, "threshold", gone, true, "threshold is missing"},
        {"threshold below the clock's range", &kTest, "threshold", 0.5, false,
         "threshold is 0.5, not a number from 1.0 to 7.0"},
        {"threshold as a text", &kTest, "threshold", "3.1", false, "threshold is a text"},
        {"more reversals than decisions", &kTest, "reversals", 31, false,
         "reversals 31 exceed decisions 30"},
        {"settings as a list", &kTest, "settings", json::array(), false, "settings is no object"},
        {"a setting as a text",
         &kTest,
         "settings",
         {{"reducedMotion", "on"}},
         false,
         "settings is no object"},
    };
    for (const auto& c : cases) {
        // A copy for each case, so no damage carries over into the next one or into the shared
        // fixture.
        json stored = *c.base;
        if (c.erase) {
            stored.erase(c.key);
        } else {
            stored[c.key] = c.value;
        }
        const auto parsed = HistoryRecord::fromJson(stored);
        EXPECT_FALSE(parsed.record) << c.what;
        EXPECT_NE(parsed.problem.find(c.problem), std::string::npos)
            << c.what << ": " << parsed.problem;
    }
    // A decision-free match that claims times.
    json timesWithout = kMatch;
    // Both times are still present here. Only the first fault is reported, and the average is
    // checked before the fastest time, so the second one shows up once the average is erased.
    timesWithout["decisions"] = 0;
    timesWithout["goodDecisions"] = 0;
    EXPECT_EQ(HistoryRecord::fromJson(timesWithout).problem,
              "averageMs is there without decisions");
    timesWithout.erase("averageMs");
    EXPECT_EQ(HistoryRecord::fromJson(timesWithout).problem,
              "fastestMs is there without decisions");
}

TEST(MatchHistoryTest, AppendsOldestFirstAndKeepsTheNewest500) {
    MatchHistory h;
    EXPECT_TRUE(h.empty());
    EXPECT_EQ(h.toJson(), json::array());
    // 503 appended records are three over the capacity, so scores 0, 1 and 2 fall out at the front
    // and 3 becomes the oldest.
    for (int i = 0; i < 503; ++i) h.append(scored(i));
    ASSERT_EQ(h.size(), MatchHistory::CAPACITY);
    EXPECT_EQ(h.records().front().score, 3);
    EXPECT_EQ(h.records().back().score, 502);
    const json stored = h.toJson();
    ASSERT_EQ(stored.size(), 500u);
    EXPECT_EQ(stored[0]["score"], 3);
    EXPECT_EQ(stored[499]["score"], 502);

    // A stored list longer than that (an older limit, an edit) loads its newest 500.
    json longer = json::array();
    for (int i = 0; i < 620; ++i) longer.push_back(scored(i).toJson());
    const auto loaded = MatchHistory::fromJson(longer);
    // Cutting a long list down to its newest 500 is normal loading, not damage, so no problem is
    // reported. Of 620 records the first 120 go, which leaves score 120 in front.
    EXPECT_EQ(loaded.problem, "");
    ASSERT_EQ(loaded.history.size(), 500u);
    EXPECT_EQ(loaded.history.records().front().score, 120);

    const auto back = MatchHistory::fromJson(stored);
    EXPECT_EQ(back.problem, "");
    EXPECT_EQ(back.history.records(), h.records());
}

TEST(MatchHistoryTest, AValueThatIsNoListLoadsAsAnEmptyHistoryWithItsReason) {
    struct Case {
        json value;
        const char* problem;
    };
    // The text "[]" is refused because this entry point takes a parsed value and does not parse
    // strings again; only fromText does that.
    const Case cases[] = {
        {nullptr, "history is null, not a list of records"},
        {true, "history is a boolean, not a list of records"},
        {12, "history is a whole number, not a list of records"},
        {2.5, "history is a number with a fraction, not a list of records"},
        {"[]", "history is a text, not a list of records"},
        {json::object(), "history is an object, not a list of records"},
        {kMatch, "history is an object, not a list of records"},  // a record, not a list of them
    };
    for (const auto& c : cases) {
        const auto loaded = MatchHistory::fromJson(c.value);
        EXPECT_TRUE(loaded.history.empty()) << c.value;
        EXPECT_EQ(loaded.problem, c.problem) << c.value;
        // Nothing counts as dropped, since without a list there were no records to lose.
        EXPECT_EQ(loaded.dropped, 0u) << c.value;
    }
    // Cut-off text and empty text give the same problem through the return value; a parse
    // exception reaching the caller would fail the test.
    EXPECT_EQ(MatchHistory::fromText("[{\"kind\": ").problem, "history is no JSON text");
    EXPECT_EQ(MatchHistory::fromText("").problem, "history is no JSON text");
    const auto text = MatchHistory::fromText(json::array({kMatch, kTest}).dump());
    EXPECT_EQ(text.problem, "");
    EXPECT_EQ(text.history.size(), 2u);
    EXPECT_TRUE(MatchHistory::fromText("[]").history.empty());
    EXPECT_EQ(MatchHistory::fromText("[]").problem, "");
}

TEST(MatchHistoryTest, ADamagedRecordIsDroppedAloneAndTheRestKeptInOrder) {
    json bad = kMatch;
    bad["score"] = "lots";
    // Positions 1 and 3 are bad in different ways: an object with a wrong member, and a value that
    // is no object.
    const json stored = json::array({kMatch, bad, kTest, 42, kMatch});
    const auto loaded = MatchHistory::fromJson(stored);
    EXPECT_EQ(loaded.dropped, 2u);
    // Record numbers count from 0 in the stored list, not in the list that is left after dropping.
    EXPECT_EQ(loaded.problem,
              "history: dropped 2 of 5 records; record 1: score is a text, not a whole number "
              "from 0 to 9007199254740992; record 3: it is a whole number, not an object");
    ASSERT_EQ(loaded.history.size(), 3u);
    EXPECT_EQ(loaded.history.toJson(), json::array({kMatch, kTest, kMatch}));

    // A list of many bad records names the first few and counts the rest.
    const auto many = MatchHistory::fromJson(json::array({1, kMatch, 2, 3, "x", nullptr}));
    EXPECT_EQ(many.dropped, 5u);
    EXPECT_EQ(many.history.size(), 1u);
    // Records 0, 2 and 3 are spelled out, and the remaining two, 4 and 5, are only counted, which
    // keeps the message short however long the list is.
    EXPECT_EQ(many.problem,
              "history: dropped 5 of 6 records; record 0: it is a whole number, not an object; "
              "record 2: it is a whole number, not an object; record 3: it is a whole number, "
              "not an object; and 2 more");
}

}  // namespace
}  // namespace training
