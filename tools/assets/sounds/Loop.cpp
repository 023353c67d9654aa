/*
 * Mixes one signal into another, around a circle of samples or cut at its ends, and fits a
 * frequency to a loop's length.
 */
#include "sounds/Loop.h"

#include <algorithm>
#include <cmath>

namespace assets::sound {

void addInto(Signal& dst, const Signal& src, std::int64_t at, float gain, bool wrap) {
    const std::int64_t n = std::ssize(dst);
    if (n == 0) return;
    for (std::int64_t i = 0; i < std::ssize(src); ++i) {
        std::int64_t j = at + i;
        if (wrap) {
            // The remainder keeps the sign of j, so a negative one needs n added: -3 in a loop of
            // 10 frames lands on 7.
            j %= n;
            if (j < 0) j += n;
        } else if (j < 0 || j >= n) {
            continue;
        }
        dst[j] += gain * src[i];
    }
}

double periodicHz(double hz, std::int64_t loopFrames) {
    const double seconds = static_cast<double>(loopFrames) / RATE;
    return std::max(1.0, std::round(hz * seconds)) / seconds;
}

}  // namespace assets::sound
