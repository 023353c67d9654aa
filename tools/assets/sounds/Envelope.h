#pragma once

namespace assets::sound {

// Amplitude shapes over time in seconds, 0 before the start.

// Linear attack to 1, then exponential decay with the given time constant.
double hitEnvelope(double t, double attack, double decay);

// Attack, decay to the sustain level, hold until the gate closes, then release.
double adsr(double t, double attack, double decay, double sustain, double release, double gate);

}  // namespace assets::sound
