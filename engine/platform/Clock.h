#pragma once

#include <cstdint>

namespace engine {

// Game time in milliseconds since start. Only the frame loop advances it; nothing here reads
// the wall clock, so a virtual clock and a real one behave the same.
//
// Time is kept as a whole number of sixtieths of a millisecond: the 1000/60 ms step is then
// exact, so sixty steps are 1000 ms on the dot and timers due at whole seconds fire on the
// step that reaches them, not one step late. Advances are rounded to that resolution.
class Clock {
  public:
    void advance(double ms);
    double now() const { return static_cast<double>(ticks_) / kTicksPerMs; }
    // Whole milliseconds, rounded down.
    std::int64_t nowMs() const { return ticks_ / kTicksPerMs; }

  private:
    static constexpr std::int64_t kTicksPerMs = 60;
    std::int64_t ticks_ = 0;
};

}  // namespace engine
