#include "engine/platform/WallClock.h"

namespace engine::wallClock {

std::optional<std::tm> localNow() {
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) return std::nullopt;
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return std::nullopt;
    return local;
}

std::tm later(const std::tm& start, long long seconds) {
    // The fields are read as if in UTC, which has no summer time to skip or repeat an hour.
    std::tm fields = start;
    fields.tm_isdst = 0;
    const std::time_t moved = timegm(&fields) + static_cast<std::time_t>(seconds);
    std::tm out{};
    gmtime_r(&moved, &out);
    return out;
}

}  // namespace engine::wallClock
