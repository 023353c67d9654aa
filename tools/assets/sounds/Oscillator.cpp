/*
 * Makes one waveform sample per call from a phase counted in cycles, then advances the phase by
 * frequency over sample rate. The phase persists between calls, so the frequency may change at
 * each sample without a break in the wave.
 */
#include "sounds/Oscillator.h"

#include <cmath>

#include "sounds/SoundTypes.h"

namespace assets::sound {
namespace {

// The correction that rounds off a unit jump at phase 0, dt the phase step per sample.
double polyBlep(double t, double dt) {
    // Just after the jump the correction climbs from -1 to 0; just before it, from 0 to 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap(double phase) {
    return phase - std::floor(phase);
}

}  // namespace

Oscillator::Oscillator(Wave wave, double phase, double pulseWidth)
    : wave_(wave), phase_(wrap(phase)), width_(pulseWidth) {}

float Oscillator::next(double hz) {
    const double dt = std::fabs(hz) / RATE;
    const double p = phase_;
    double v = 0;
    switch (wave_) {
        case Wave::Sine:
            v = std::sin(TAU * p);
            break;
        case Wave::Saw:
            v = 2.0 * p - 1.0 - polyBlep(p, dt);
            break;
        case Wave::Square:
            // The falling edge is moved to phase 0 for its correction: p 0.4 with width 0.35
            // becomes 0.05.
            v = (p < width_ ? 1.0 : -1.0) + polyBlep(p, dt) - polyBlep(wrap(p - width_ + 1.0), dt);
            break;
        case Wave::Triangle:
            v = 1.0 - 4.0 * std::fabs(p - 0.5);
            break;
    }
    phase_ = wrap(phase_ + dt);
    return static_cast<float>(v);
}

}  // namespace assets::sound
