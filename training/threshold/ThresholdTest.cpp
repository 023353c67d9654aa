/*
 * Turns a mode into a test's match settings and feeds each newly logged pass or position decision
 * to the staircase once, until it finishes.
 */
#include "training/threshold/ThresholdTest.h"

namespace training {

std::string ThresholdTest::testModeOf(std::string_view mode) {
    // Searching from position 0 matches only a prefix; everything else, even an empty mode,
    // becomes "3v1".
    return mode.rfind("5v2", 0) == 0 ? "5v2" : "3v1";
}

nlohmann::json ThresholdTest::matchRecord(std::string_view mode) {
    const std::string classic = testModeOf(mode);
    const bool three = classic == "3v1";
    return {{"outPlayers", three ? 3 : 5},
            {"inPlayers", three ? 1 : 2},
            {"mode", classic},
            {RECORD_FLAG, true}};
}

bool ThresholdTest::isTest(const nlohmann::json& matchRecord) {
    // The type check must come first, since value() throws on non-objects.
    return matchRecord.is_object() && matchRecord.value(RECORD_FLAG, false);
}

void ThresholdTest::judge(const DecisionLog& log, bool mistake) {
    const auto& records = log.records();
    for (; seen_ < records.size(); ++seen_) {
        const DecisionRecord& r = records[seen_];
        if (r.kind != DecisionKind::pass && r.kind != DecisionKind::position) continue;
        if (staircase_.finished()) return;
        // After a mistake, even unseen records logged as good count as poor.
        staircase_.record(r.good && !mistake);
    }
}

}  // namespace training
