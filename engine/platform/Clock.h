#pragma once

#include <cstdint>

namespace engine {

// Game time in milliseconds since start. Only the frame loop advances it; nothing here reads
// the wall clock, so a virtual clock and a real one behave the same.
class Clock {
public:
    void advance(double ms);
    double now() const { return now_; }
    // Whole milliseconds, rounded down.
    std::int64_t nowMs() const;

private:
    double now_ = 0;
};

}  // namespace engine
