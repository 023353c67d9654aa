#pragma once

#include <cstdint>

#include "sounds/SoundTypes.h"

namespace assets::sound {

// Tools for sounds that loop: a loop is a circle of samples, so whatever runs over its end
// continues at its start, and filters are run as if the loop had always been playing.

// Adds src into dst from frame at, times gain; what runs past the end of dst continues at
// its start when wrap is set and is cut off otherwise.
void addInto(Signal& dst, const Signal& src, std::int64_t at, float gain = 1, bool wrap = false);

// Runs a stateful per-frame step over the loop's frames twice, telling it on the second pass
// to keep its output: the state it starts that pass with is the one the loop's end leaves,
// so the joint sounds like any other moment. (Filters here forget within a loop's length.)
template <class Step>
void runAround(std::int64_t frames, Step&& step) {
    for (int pass = 0; pass < 2; ++pass)
        for (std::int64_t i = 0; i < frames; ++i) step(i, pass == 1);
}

// A frequency near hz that makes a whole number of cycles in the loop, so a tone held
// through the loop has the same phase at its end as at its start.
double periodicHz(double hz, std::int64_t loopFrames);

}  // namespace assets::sound
