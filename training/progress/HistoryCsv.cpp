/*
 * Turns a match history into CSV text: text() puts the header first and then line() for each
 * record, which formats the fifteen fields by kind and passes each through field() for quoting.
 * Numbers with decimals are built from whole units by fixed(), so no locale can change their
 * point.
 */
#include "training/progress/HistoryCsv.h"

#include <cmath>
#include <optional>

namespace training {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string number(std::optional<long long> v) {
    return v ? std::to_string(*v) : std::string();
}

// 1.25 -> "1.25", 1.0 -> "1": a speed as people write it.
std::string shortest(double v) {
    // The two decimals guarantee a point, which stops the zeros from being stripped further:
    // "10.00" becomes "10." and then "10".
    std::string s = HistoryCsv::fixed(v, 2);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

std::string HistoryCsv::fixed(double value, int decimals) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const long long units = std::llround(std::fabs(value) * static_cast<double>(scale));
    // The sign depends on the rounded units, so -0.004 with two decimals gives "0.00".
    std::string out = (value < 0 && units != 0) ? "-" : "";
    out += std::to_string(units / scale);
    if (decimals > 0) {
        std::string frac = std::to_string(units % scale);
        out += '.';
        // Puts back the zeros lost in the whole number: 3.05 gives 305 units and a remainder of 5,
        // written as "05".
        out.append(static_cast<std::size_t>(decimals) - frac.size(), '0');
        out += frac;
    }
    return out;
}

std::string HistoryCsv::field(std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string HistoryCsv::line(const HistoryRecord& r) {
    const bool match = r.kind == HistoryKind::match;
    const auto percent = r.goodPercent();
    // The order and number of entries must match HEADER; a field foreign to the kind stays as an
    // empty entry to keep its column.
    const std::string fields[] = {
        std::string(historyKindName(r.kind)),
        r.mode,
        r.date.spreadsheet(),
        shortest(r.speed),
        match ? number(r.score) : "",
        match ? number(r.passes) : "",
        number(r.decisions),
        number(r.goodDecisions),
        percent ? fixed(*percent, 1) : "",
        r.averageMs ? number(*r.averageMs) : "",
        r.fastestMs ? number(*r.fastestMs) : "",
        match ? r.reason : "",
        match ? (r.newBest ? "yes" : "no") : "",
        match ? "" : fixed(r.threshold, 2),
        match ? "" : number(r.reversals),
    };
    std::string out;
    for (const std::string& f : fields) {
        if (&f != fields) out += ',';
        out += field(f);
    }
    return out;
}

std::string HistoryCsv::text(const MatchHistory& history) {
    std::string out(HEADER);
    out += kLineEnd;
    for (const HistoryRecord& r : history.records()) {
        out += line(r);
        out += kLineEnd;
    }
    return out;
}

std::string HistoryCsv::fileName(const LocalTime& time) {
    return "tamsinor-history-" + time.compact() + ".csv";
}

}  // namespace training
