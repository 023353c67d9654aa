/*
 * Asks the platform of the running Main for local time, and falls back to a default LocalTime with
 * a logged warning when no instance, time or valid date is there.
 */
#include "training/progress/RecordClock.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "training/Main.h"

namespace training {

LocalTime RecordClock::now() {
    std::optional<std::tm> tm;
    if (Main::_instance != nullptr) tm = Main::_instance->platform().localTime();
    if (tm) {
        if (const auto t = LocalTime::fromTm(*tm)) return *t;
    }
    engine::Log::warning("history: the device tells no date; using " + LocalTime{}.iso());
    return {};
}

}  // namespace training
