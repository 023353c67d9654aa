/*
 * Keeps whole numbers and JSON documents in two maps. Each setter first erases the key from the
 * other map, so a key set both ways holds only the later value. A lookup searches one map and
 * returns none for a key held in the other.
 */
#include "engine/platform/MemoryStore.h"

namespace engine {

std::optional<long long> MemoryStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::set(const std::string& key, long long value) {
    documents_.erase(key);
    values_[key] = value;
}

void MemoryStore::erase(const std::string& key) {
    values_.erase(key);
    documents_.erase(key);
}

void MemoryStore::clear() {
    values_.clear();
    documents_.clear();
}

std::optional<nlohmann::json> MemoryStore::document(const std::string& key) const {
    auto it = documents_.find(key);
    if (it == documents_.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::setDocument(const std::string& key, nlohmann::json value) {
    values_.erase(key);
    documents_[key] = std::move(value);
}

void MemoryStore::replaceAll(std::map<std::string, long long> values,
                             std::map<std::string, nlohmann::json> documents) {
    // Both maps are taken as given, so the caller must keep their keys apart.
    values_ = std::move(values);
    documents_ = std::move(documents);
}

}  // namespace engine
