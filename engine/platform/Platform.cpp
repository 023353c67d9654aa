/*
 * Supplies defaults for shells that override neither method: the device's local time, and an
 * export that reports failure.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/WallClock.h"

namespace engine {

std::optional<std::tm> Platform::localTime() const {
    return wallClock::localNow();
}

FileExport Platform::exportFile(const std::string&, const std::string&) {
    return {false, {}, "this device has no place to save files"};
}

}  // namespace engine
