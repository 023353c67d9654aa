#include "engine/platform/Clock.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

void Clock::advance(double ms) {
    if (!(ms >= 0) || !std::isfinite(ms)) {
        Log::trace("Clock: refused to advance by " + std::to_string(ms) + " ms");
        return;
    }
    now_ += ms;
}

std::int64_t Clock::nowMs() const {
    // Sixty steps of 1000/60 ms add up to a hair under 1000 in binary; a tolerance far below a
    // millisecond makes them read as the 1000 they are.
    return static_cast<std::int64_t>(std::floor(now_ + 1e-6));
}

}  // namespace engine
