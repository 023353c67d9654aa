/*
 * Holds the records in one vector, oldest in front, and turns them to and from JSON. Loading goes
 * from text to a JSON value to single records, and each sound one enters through append, so the
 * capacity holds for a loaded history too. Age is the place in the list; dates are not compared.
 */
#include "training/progress/MatchHistory.h"

#include <iterator>

namespace training {

void MatchHistory::append(HistoryRecord record) {
    records_.push_back(std::move(record));
    if (records_.size() > CAPACITY) {
        records_.erase(records_.begin(),
                       records_.begin() + static_cast<std::ptrdiff_t>(records_.size() - CAPACITY));
    }
}

void MatchHistory::replaceNewest(HistoryRecord record) {
    if (records_.empty()) {
        append(std::move(record));
    } else {
        records_.back() = std::move(record);
    }
}

nlohmann::json MatchHistory::toJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const HistoryRecord& r : records_) out.push_back(r.toJson());
    return out;
}

MatchHistory::Loaded MatchHistory::fromJson(const nlohmann::json& value) {
    Loaded out;
    if (!value.is_array()) {
        out.problem = "history is " + std::string(jsonTypeName(value)) + ", not a list of records";
        return out;
    }
    std::string reasons;
    for (std::size_t i = 0; i < value.size(); ++i) {
        HistoryRecord::Parsed p = HistoryRecord::fromJson(value[i]);
        if (p.record) {
            // Of 501 sound records the newest 500 stay, and the one cut off does not count as
            // dropped.
            out.history.append(std::move(*p.record));
            continue;
        }
        // Every damaged record counts, but only the first few give their reason: five of them list
        // three and end with "; and 2 more".
        if (++out.dropped <= PROBLEMS_LISTED) {
            reasons += "; record " + std::to_string(i) + ": " + p.problem;
        }
    }
    if (out.dropped > 0) {
        out.problem = "history: dropped " + std::to_string(out.dropped) + " of " +
                      std::to_string(value.size()) + " records" + reasons;
        if (out.dropped > PROBLEMS_LISTED) {
            out.problem += "; and " + std::to_string(out.dropped - PROBLEMS_LISTED) + " more";
        }
    }
    return out;
}

MatchHistory::Loaded MatchHistory::fromText(std::string_view text) {
    // The false turns exceptions off, so bad text comes back as a discarded value.
    const auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return {{}, "history is no JSON text", 0};
    return fromJson(value);
}

}  // namespace training
