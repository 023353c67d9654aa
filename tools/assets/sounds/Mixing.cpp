/*
 * Measures and reshapes signals in place, and moves finished signals into a Sound.
 */
#include "sounds/Mixing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assets::sound {

float peakOf(const Sound& sound) {
    float peak = 0;
    for (const Signal& c : sound.channels)
        for (const float v : c) peak = std::max(peak, std::fabs(v));
    return peak;
}

void normalize(Sound& sound, double peakDb) {
    const float peak = peakOf(sound);
    if (peak <= 0) throw std::runtime_error("sounds: cannot normalise silence");
    // One gain for all channels keeps their balance. peakDb is positive downwards: 6 gives
    // 10^-0.3, a peak near 0.501.
    const float gain = static_cast<float>(std::pow(10.0, -peakDb / 20) / peak);
    for (Signal& c : sound.channels)
        for (float& v : c) v *= gain;
}

void fadeEnds(Signal& s, double inSeconds, double outSeconds) {
    const std::int64_t n = std::ssize(s);
    // The clamp keeps a fade longer than the signal within bounds; the two fades then overlap and
    // multiply. A fade of zero frames skips its loop, and so its division.
    const std::int64_t in = std::min(n, framesOf(inSeconds));
    const std::int64_t out = std::min(n, framesOf(outSeconds));
    for (std::int64_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (std::int64_t i = 0; i < out; ++i) s[n - 1 - i] *= static_cast<float>(i) / out;
}

void saturate(Signal& s, float drive) {
    // Dividing by drive keeps quiet samples at their level and bounds the output by 1 / drive,
    // about 0.77 for a drive of 1.3.
    for (float& v : s) v = std::tanh(v * drive) / drive;
}

Sound mono(Signal s) {
    return Sound{{std::move(s)}};
}

Sound stereo(Signal left, Signal right) {
    if (left.size() != right.size()) throw std::logic_error("sounds: channels of unequal length");
    return Sound{{std::move(left), std::move(right)}};
}

}  // namespace assets::sound
