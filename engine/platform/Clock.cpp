/*
 * Adds elapsed time to the tick count; the negated comparison refuses NaN along with negative
 * amounts.
 */
#include "engine/platform/Clock.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

void Clock::advance(double ms) {
    if (!(ms >= 0) || !std::isfinite(ms)) {
        ENGINE_MISUSE("Clock: refused to advance by " + std::to_string(ms) + " ms");
        return;
    }
    // A 1000/60 ms step times 60 rounds to 1000 ticks.
    ticks_ += std::llround(ms * kTicksPerMs);
}

}  // namespace engine
