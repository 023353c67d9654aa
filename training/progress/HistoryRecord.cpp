/*
 * Makes history records from a finished match or threshold test, writes them as JSON and reads
 * them back under checks. fromJson() sends its reads through a Reader, which remembers the first
 * problem and turns later reads into nothing, so the function runs straight down with fallback
 * values and decides once at the end. Members the Reader was not asked for go into `extra`, and
 * toJson() starts from those, so they survive a load and a save.
 */
#include "training/progress/HistoryRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/Log.h"
#include "training/threshold/Staircase.h"

namespace training {

namespace {

using json = nlohmann::json;

// The first end text character is a letter, so no spreadsheet reads a stored text as a
// formula; the rest is printable.
bool plausibleReason(const std::string& s) {
    if (s.empty() || s.size() > HistoryRecord::MAX_REASON_LENGTH) return false;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!letter(s.front())) return false;
    // Bytes outside ASCII fail here whether char is signed or not.
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// Reads members of one record, noting the first one that is missing or wrong.
class Reader {
  public:
    // Keeps a reference, so the JSON value has to outlive the reader.
    explicit Reader(const json& object) : object_(object) {}

    const std::string& problem() const { return problem_; }
    bool ok() const { return problem_.empty(); }

    // A whole number within 0 to max; a missing member is a problem unless optional.
    std::optional<long long> count(const char* key, long long max, bool optional = false) {
        const json* v = member(key, optional);
        if (!v) return std::nullopt;
        // Compared as unsigned, so a number beyond the signed range cannot wrap round into the
        // limits. `max` must not be negative.
        if (v->is_number_unsigned() && v->get<std::uint64_t>() <= static_cast<std::uint64_t>(max)) {
            return static_cast<long long>(v->get<std::uint64_t>());
        }
        // The library reports unsigned numbers as integers too; this branch takes the signed ones,
        // such as a value built in code from an int. A 5.0 is a fraction to it and fails both
        // tests.
        if (v->is_number_integer() && !v->is_number_unsigned()) {
            const auto n = v->get<std::int64_t>();
            if (n >= 0 && n <= max) return n;
        }
        fail(std::string(key) + " is " + describe(*v) + ", not a whole number from 0 to " +
             std::to_string(max));
        return std::nullopt;
    }

    std::optional<double> number(const char* key, double min, double max, bool optional = false) {
        const json* v = member(key, optional);
        if (!v) return std::nullopt;
        if (v->is_number()) {
            const double d = v->get<double>();
            if (std::isfinite(d) && d >= min && d <= max) return d;
        }
        fail(std::string(key) + " is " + describe(*v) + ", not a number from " + format(min) +
             " to " + format(max));
        return std::nullopt;
    }

    std::optional<std::string> text(const char* key) {
        const json* v = member(key, false);
        if (!v) return std::nullopt;
        if (v->is_string()) return v->get<std::string>();
        fail(std::string(key) + " is " + std::string(jsonTypeName(*v)) + ", not a text");
        return std::nullopt;
    }

    std::optional<bool> flag(const char* key) {
        const json* v = member(key, false);
        if (!v) return std::nullopt;
        if (v->is_boolean()) return v->get<bool>();
        fail(std::string(key) + " is " + std::string(jsonTypeName(*v)) + ", not true or false");
        return std::nullopt;
    }

    const json* member(const char* key, bool optional) {
        // The key is noted even when the member is absent or a problem is already known, so
        // unread() leaves out each key that was asked for.
        read_.push_back(key);
        if (!ok()) return nullptr;
        const auto it = object_.find(key);
        if (it == object_.end()) {
            if (!optional) fail(std::string(key) + " is missing");
            return nullptr;
        }
        return &*it;
    }

    void fail(std::string why) {
        if (ok()) problem_ = std::move(why);
    }

    // Every member no read asked for: a newer version's, kept as it was.
    json unread() const {
        // What counts as read depends on the kind: a `score` in a threshold record is never asked
        // for and so is kept here.
        json out = json::object();
        for (const auto& [key, value] : object_.items()) {
            if (std::find(read_.begin(), read_.end(), key) == read_.end()) out[key] = value;
        }
        return out;
    }

  private:
    static std::string describe(const json& v) {
        // A number is shown by its value, as in "passes is -3, not a whole number from 0 to ...";
        // other types by their name, which keeps long texts out of the message.
        if (v.is_number()) return v.dump();
        return std::string(jsonTypeName(v));
    }
    static std::string format(double d) {
        json j = d;
        return j.dump();
    }

    const json& object_;
    std::string problem_;
    std::vector<std::string> read_;
};

std::optional<int> toInt(std::optional<long long> v) {
    if (!v) return std::nullopt;
    // The cast relies on the limit given to count() fitting an int.
    return static_cast<int>(*v);
}

}  // namespace

std::string_view jsonTypeName(const nlohmann::json& v) {
    // Has to come before is_number(), which is also true for whole numbers.
    if (v.is_number_integer()) return "a whole number";
    if (v.is_number()) return "a number with a fraction";
    if (v.is_string()) return "a text";
    if (v.is_boolean()) return "a boolean";
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    return "null";
}

std::string_view historyKindName(HistoryKind kind) {
    return kind == HistoryKind::threshold ? "threshold" : "match";
}

bool isModeId(std::string_view mode) {
    return std::find(std::begin(MODE_IDS), std::end(MODE_IDS), mode) != std::end(MODE_IDS);
}

HistoryRecord HistoryRecord::ofMatch(const MatchEnd& end, const DecisionSummary& decisions,
                                     const LocalTime& date, double speed) {
    HistoryRecord r;
    r.kind = HistoryKind::match;
    r.mode = end.mode;
    r.date = date;
    r.speed = speed;
    r.decisions = decisions.count;
    r.goodDecisions = decisions.goodCount;
    r.score = end.score;
    r.passes = end.passes;
    if (decisions.averageMs) {
        // Rounds a half up: 612.5 becomes 613.
        r.averageMs = static_cast<int>(std::floor(*decisions.averageMs + 0.5));
    }
    r.fastestMs = decisions.fastestMs;
    r.reason = end.reason;
    r.newBest = end.newBest;
    return r;
}

HistoryRecord HistoryRecord::ofThreshold(std::string mode, const Staircase& staircase,
                                         const LocalTime& date, double speed,
                                         nlohmann::json settings) {
    if (!staircase.finished()) ENGINE_MISUSE("a history record of a threshold test not finished");
    HistoryRecord r;
    r.kind = HistoryKind::threshold;
    r.mode = std::move(mode);
    r.date = date;
    r.speed = speed;
    r.decisions = staircase.decisions();
    r.goodDecisions = staircase.goodDecisions();
    r.threshold = staircase.threshold().value_or(0);
    r.reversals = staircase.reversals();
    // Anything but an object becomes an empty one, so the record starts out with an object here.
    r.settings = settings.is_object() ? std::move(settings) : json::object();
    return r;
}

std::optional<double> HistoryRecord::goodPercent() const {
    // No decisions give no percentage rather than a division by zero; 7 good of 8 give 87.5.
    if (decisions <= 0) return std::nullopt;
    return 100.0 * goodDecisions / decisions;
}

nlohmann::json HistoryRecord::toJson() const {
    // The unknown members go in first, so a field of the record wins over one of the same name.
    json out = extra.is_object() ? extra : json::object();
    out["kind"] = historyKindName(kind);
    out["mode"] = mode;
    out["date"] = date.iso();
    out["speed"] = speed;
    out["decisions"] = decisions;
    out["goodDecisions"] = goodDecisions;
    if (kind == HistoryKind::match) {
        out["score"] = score;
        out["passes"] = passes;
        // A missing time is left out, not written as null, which count() would refuse.
        if (averageMs) out["averageMs"] = *averageMs;
        if (fastestMs) out["fastestMs"] = *fastestMs;
        out["reason"] = reason;
        out["newBest"] = newBest;
    } else {
        out["threshold"] = threshold;
        out["reversals"] = reversals;
        out["settings"] = settings;
    }
    return out;
}

HistoryRecord::Parsed HistoryRecord::fromJson(const nlohmann::json& value) {
    if (!value.is_object())
        return {std::nullopt, "it is " + std::string(jsonTypeName(value)) + ", not an object"};
    // Measured as compact text. The replace handler matters because the default one throws on a
    // string that is not valid UTF-8.
    const std::size_t bytes =
        value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size();
    if (bytes > MAX_BYTES) {
        return {std::nullopt, "it takes " + std::to_string(bytes) + " bytes, more than the " +
                                  std::to_string(MAX_BYTES) + " a record may"};
    }
    Reader in(value);
    HistoryRecord r;

    const auto kind = in.text("kind");
    if (kind && *kind == "match") {
        r.kind = HistoryKind::match;
    } else if (kind && *kind == "threshold") {
        r.kind = HistoryKind::threshold;
    } else if (kind) {
        // The kind keeps its default here, so reading goes on down one of the branches, but the
        // problem already decides the result.
        in.fail("kind \"" + *kind + "\" is none of match and threshold");
    }

    const auto mode = in.text("mode");
    if (mode && !isModeId(*mode)) in.fail("mode \"" + *mode + "\" is no mode of the game");
    if (mode) r.mode = *mode;

    const auto date = in.text("date");
    if (date) {
        const auto when = LocalTime::parse(*date);
        if (!when) in.fail("date \"" + *date + "\" is no local date and time");
        if (when) r.date = *when;
    }

    // May be missing and then counts as 1; a value that is present but out of range is still a
    // problem.
    r.speed = in.number("speed", MIN_SPEED, MAX_SPEED, true).value_or(1.0);
    r.decisions = toInt(in.count("decisions", MAX_COUNT)).value_or(0);
    r.goodDecisions = toInt(in.count("goodDecisions", MAX_COUNT)).value_or(0);
    // Good decisions are a part of all decisions: 5 of 4 is refused, 4 of 4 passes.
    if (in.ok() && r.goodDecisions > r.decisions) {
        in.fail("goodDecisions " + std::to_string(r.goodDecisions) + " exceed decisions " +
                std::to_string(r.decisions));
    }

    if (r.kind == HistoryKind::match) {
        r.score = in.count("score", MAX_SCORE).value_or(0);
        r.passes = toInt(in.count("passes", MAX_COUNT)).value_or(0);
        r.averageMs = toInt(in.count("averageMs", MAX_MS, true));
        r.fastestMs = toInt(in.count("fastestMs", MAX_MS, true));
        // Decisions and their average come together: 0 decisions with an average is refused, and
        // so are 4 without one. The fastest time may be missing in either case.
        if (in.ok() && r.averageMs.has_value() != (r.decisions > 0)) {
            in.fail(r.averageMs ? "averageMs is there without decisions"
                                : "averageMs is missing though there were decisions");
        }
        if (in.ok() && r.fastestMs && r.decisions == 0) {
            in.fail("fastestMs is there without decisions");
        }
        const auto reason = in.text("reason");
        if (reason && !plausibleReason(*reason)) {
            in.fail("reason is no end text of a match");
        }
        if (reason) r.reason = *reason;
        r.newBest = in.flag("newBest").value_or(false);
    } else {
        // The limits are in milliseconds, the record in seconds.
        r.threshold = in.number("threshold", Staircase::MIN_MS / 1000.0, Staircase::MAX_MS / 1000.0)
                          .value_or(0);
        r.reversals = toInt(in.count("reversals", MAX_COUNT)).value_or(0);
        if (in.ok() && r.reversals > r.decisions) {
            in.fail("reversals " + std::to_string(r.reversals) + " exceed decisions " +
                    std::to_string(r.decisions));
        }
        // Absent settings leave the record's default. Present ones must be flat: one nested
        // object, list, text or null refuses the record.
        if (const json* s = in.member("settings", true)) {
            const bool plain =
                s->is_object() && std::all_of(s->begin(), s->end(), [](const json& v) {
                    return v.is_boolean() || v.is_number();
                });
            if (!plain) in.fail("settings is no object of switches and numbers");
            if (plain) r.settings = *s;
        }
    }

    if (!in.ok()) return {std::nullopt, in.problem()};
    // Must follow the last read, since it collects what no read has asked for by then.
    r.extra = in.unread();
    return {std::move(r), {}};
}

}  // namespace training
