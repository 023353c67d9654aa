/*
 * Checks a stored number against an inclusive range, passing a missing key through as none without
 * a warning.
 */
#include "engine/platform/Store.h"

#include "engine/platform/Log.h"
#include "engine/platform/ShortText.h"

namespace engine {

std::optional<long long> Store::getWithin(const std::string& key, long long min, long long max) {
    const auto value = get(key);
    if (!value || (*value >= min && *value <= max)) return value;
    // Erased before keepAside, since an override there may write out the values still in memory.
    erase(key);
    keepAside("value of '" + shortText(key) + "' is " + std::to_string(*value) + ", outside " +
              std::to_string(min) + " to " + std::to_string(max) +
              "; it falls back to its default");
    return std::nullopt;
}

void Store::keepAside(const std::string& why) {
    Log::warning("store: " + why);
}

}  // namespace engine
