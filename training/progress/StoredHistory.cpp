#include "training/progress/StoredHistory.h"

#include "engine/platform/StoreText.h"

namespace training {

namespace {

std::size_t entryBytes(const char* key, const nlohmann::json& value) {
    return engine::StoreText::entryBytes(key, value);
}

// An earlier damaged value too large to keep beside a full history: the copy of the store
// kept aside holds it.
void boundDamaged(engine::Store& store) {
    const auto damaged = store.document(StoredHistory::DAMAGED_KEY);
    if (!damaged) return;
    const std::size_t bytes = entryBytes(StoredHistory::DAMAGED_KEY, *damaged);
    if (bytes <= StoredHistory::MAX_DAMAGED_BYTES) return;
    store.erase(StoredHistory::DAMAGED_KEY);
    store.keepAside(std::string(StoredHistory::DAMAGED_KEY) + " takes " + std::to_string(bytes) +
                    " bytes, more than the store keeps; only the copy kept aside holds it");
}

}  // namespace

MatchHistory StoredHistory::load(engine::Store& store) {
    boundDamaged(store);
    const auto value = store.document(KEY);
    if (!value) return {};  // a store of an earlier version, or a first run
    MatchHistory::Loaded loaded = MatchHistory::fromJson(*value);
    if (loaded.problem.empty()) return std::move(loaded.history);

    std::string why = loaded.problem;
    if (entryBytes(DAMAGED_KEY, *value) <= MAX_DAMAGED_BYTES) {
        // Set before the store keeps its copy aside, which writes what memory holds.
        store.setDocument(DAMAGED_KEY, *value);
        why += "; the value is kept as " + std::string(DAMAGED_KEY);
    } else {
        why += "; the value is too large to keep in the store, the copy kept aside holds it";
    }
    why += ", " + std::to_string(loaded.history.size()) + " records kept";
    write(store, loaded.history);
    store.keepAside(why);
    return std::move(loaded.history);
}

void StoredHistory::write(engine::Store& store, const MatchHistory& history) {
    store.setDocument(KEY, history.toJson());
}

std::size_t StoredHistory::documentBytes(const engine::Store& store) {
    std::size_t total = 0;
    for (const auto& [key, value] : store.documents())
        total += engine::StoreText::entryBytes(key, value);
    return total;
}

}  // namespace training
