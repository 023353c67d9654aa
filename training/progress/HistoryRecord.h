#pragma once

// One entry of the player's training history: a finished match (kind "match") or a finished
// threshold test (kind "threshold"). Built by the match at its end (`ofMatch`, from its
// DecisionSummary and its own values) or by the threshold test (`ofThreshold`, from its
// Staircase); kept in a MatchHistory; read by the progress charts and totals, the CSV export
// and the headless driver's dump (`toJson`, which is also the stored form).
//
// Stored form, one JSON object:
//   every kind: "kind", "mode", "date" (ISO 8601 local, "2024-05-01T14:03:09"), "speed"
//     (the game speed played at; absent reads as 1.0), "decisions", "goodDecisions";
//   "match": "score", "passes", "averageMs", "fastestMs" (both whole ms, absent when there is
//     no such time), "reason" (the match's end text), "newBest";
//   "threshold": "threshold" (seconds), "reversals", "settings" (the settings in force, an
//     object of booleans and numbers; absent reads as {}).
// Members a record does not know (written by a newer version) are kept and written back.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "training/feedback/DecisionLog.h"
#include "training/progress/LocalTime.h"

namespace training {

class Staircase;

enum class HistoryKind { match, threshold };

std::string_view historyKindName(HistoryKind kind);

// How a stored value's type reads in a log line: "a whole number", "a text", "a list", ...
std::string_view jsonTypeName(const nlohmann::json& value);

// The mode identifiers; also the store keys of the best scores.
inline constexpr std::string_view MODE_IDS[] = {"3v1", "3v1Blitz", "5v2", "5v2Blitz"};
bool isModeId(std::string_view mode);

// What a match knows of itself at its end, beside its decisions.
struct MatchEnd {
    std::string mode;
    long long score = 0;
    int passes = 0;
    std::string reason;  // the end text, "BALL INTERCEPTED"
    bool newBest = false;
};

struct HistoryRecord {
    // Bounds a stored record must keep; beyond them the record is damaged. Scores stay exact
    // as doubles (charts), counts and times far beyond anything a match produces.
    static constexpr long long MAX_SCORE = 1LL << 53;
    static constexpr long long MAX_COUNT = 1'000'000;
    static constexpr long long MAX_MS = 3'600'000;
    static constexpr double MIN_SPEED = 0.5;
    static constexpr double MAX_SPEED = 2.0;
    static constexpr std::size_t MAX_REASON_LENGTH = 40;
    // The stored form of one record, compact; so 500 of them always fit in the store. A
    // match's record takes about 250.
    static constexpr std::size_t MAX_BYTES = 1024;

    HistoryKind kind = HistoryKind::match;
    std::string mode;
    LocalTime date;
    double speed = 1.0;
    int decisions = 0;
    int goodDecisions = 0;
    // kind match
    long long score = 0;
    int passes = 0;
    std::optional<int> averageMs;  // over every decision, a timeout at its whole allowance
    std::optional<int> fastestMs;  // over the decisions made in time
    std::string reason;
    bool newBest = false;
    // kind threshold
    double threshold = 0;  // seconds
    int reversals = 0;
    nlohmann::json settings = nlohmann::json::object();

    nlohmann::json extra = nlohmann::json::object();  // members of a newer version, kept

    bool operator==(const HistoryRecord&) const = default;

    // The average is rounded to whole ms, half up.
    static HistoryRecord ofMatch(const MatchEnd& end, const DecisionSummary& decisions,
                                 const LocalTime& date, double speed);
    // A finished staircase (one that is not finished is a caller's mistake: logged, and the
    // record carries no threshold it did not reach, 0). `settings`: an object of the
    // settings in force, booleans and numbers.
    static HistoryRecord ofThreshold(std::string mode, const Staircase& staircase,
                                     const LocalTime& date, double speed, nlohmann::json settings);

    // Good decisions in per cent; none without decisions.
    std::optional<double> goodPercent() const;

    nlohmann::json toJson() const;

    struct Parsed;
    // Every member of the record's kind present (but those that may be absent) and of its
    // type and range; otherwise no record and the reason, naming the member.
    static Parsed fromJson(const nlohmann::json& value);
};

struct HistoryRecord::Parsed {
    std::optional<HistoryRecord> record;
    std::string problem;  // empty when there is a record
};

}  // namespace training
