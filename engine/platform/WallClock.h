#pragma once

#include <ctime>
#include <optional>

namespace engine {

// The device's wall clock, for the dates a game keeps with its records. Game code never
// times anything by it: timing is the game clock (Clock.h), which stops in the background
// and repeats in tests.
namespace wallClock {

// Now, in the device's own time zone; none when the device cannot tell.
std::optional<std::tm> localNow();

// A broken-down time moved on by whole seconds, as the fields read (no time zone or summer
// time applies): for clocks that start at a given moment and run with the game clock.
std::tm later(const std::tm& start, long long seconds);

}  // namespace wallClock
}  // namespace engine
