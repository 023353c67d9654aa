/*
 * Computes an envelope's level directly from the time, keeping no state, so callers may ask for
 * any moment in any order.
 */
#include "sounds/Envelope.h"

#include <cmath>

namespace assets::sound {

double hitEnvelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double adsr(double t, double attack, double decay, double sustain, double release, double gate) {
    const auto held = [&](double u) {
        if (u < attack) return u / attack;
        return sustain + (1 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < 0) return 0;
    if (t < gate) return held(t);
    const double r = t - gate;
    // The release starts from the level reached at the gate, so a gate closing during the attack
    // causes no jump.
    return r >= release ? 0.0 : held(gate) * (1 - r / release) * (1 - r / release);
}

}  // namespace assets::sound
