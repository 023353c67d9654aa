#include "engine/platform/MemoryStore.h"

namespace engine {

std::optional<long long> MemoryStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::set(const std::string& key, long long value) {
    values_[key] = value;
}

}  // namespace engine
