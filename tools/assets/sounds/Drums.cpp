/*
 * Builds each drum hit sample by sample from sine tones, square waves or noise, shaped by
 * hitEnvelope and closed with a fade. Hi-hat and crash share metal and differ only in length,
 * cutoff, decay and share of noise. Except for the kick, the hits draw noise from the caller's
 * generator, so the order of calls changes the samples.
 */
#include "sounds/Drums.h"

#include <cmath>

#include "sounds/Biquad.h"
#include "sounds/Envelope.h"
#include "sounds/Mixing.h"
#include "sounds/Oscillator.h"

namespace assets::sound {
namespace {

// The six detuned square waves of the classic drum machines' cymbals: a metallic clang with
// no clear pitch once high-passed.
constexpr double METAL_HZ[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};

Signal metal(Random& random, double seconds, double highPassHz, double decay, double noiseMix) {
    Oscillator squares[] = {
        Oscillator(Oscillator::Wave::Square, 0.1), Oscillator(Oscillator::Wave::Square, 0.7),
        Oscillator(Oscillator::Wave::Square, 0.3), Oscillator(Oscillator::Wave::Square, 0.9),
        Oscillator(Oscillator::Wave::Square, 0.5), Oscillator(Oscillator::Wave::Square, 0.2)};
    // The squares run from 205.3 * 2.6 = 534 Hz up to 2080 Hz, all below the cutoffs of 4500 to
    // 7500 Hz used here, so the two stages in series leave mainly their upper harmonics.
    Biquad high1(Biquad::Kind::HighPass, highPassHz), high2(Biquad::Kind::HighPass, highPassHz);
    Biquad presence(Biquad::Kind::Peak, 10000, 1.0, 4);
    Signal s(framesOf(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        double v = 0;
        for (std::size_t k = 0; k < std::size(squares); ++k)
            v += squares[k].next(METAL_HZ[k] * 2.6);
        v = (1 - noiseMix) * v / 6 + noiseMix * white(random);
        s[i] = static_cast<float>(
            presence.process(high2.process(high1.process(static_cast<float>(v)))) *
            hitEnvelope(t, 0.0008, decay));
    }
    fadeEnds(s, 0, 0.01);
    return s;
}

}  // namespace

Signal kickDrum() {
    Signal s(framesOf(0.42));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Phase is accumulated because the pitch falls from 158 Hz towards 48 Hz; multiplying a
        // changing frequency by t would give the wrong pitch.
        phase += (48 + 110 * std::exp(-t / 0.03)) / RATE;
        const double body = std::sin(TAU * phase) * hitEnvelope(t, 0.001, 0.2);
        const double click = std::sin(TAU * 1800 * t) * hitEnvelope(t, 0.0003, 0.002);
        // The click is added after tanh, so a loud body does not squash it.
        s[i] = static_cast<float>(std::tanh(1.5 * body) + 0.25 * click);
    }
    fadeEnds(s, 0, 0.03);
    return s;
}

Signal snareDrum(Random& random) {
    Biquad rattle(Biquad::Kind::BandPass, 3200, 0.7);
    Biquad crisp(Biquad::Kind::HighPass, 1500);
    Signal s(framesOf(0.3));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double shell = (0.6 * std::sin(TAU * 185 * t) + 0.4 * std::sin(TAU * 330 * t)) *
                             hitEnvelope(t, 0.001, 0.05);
        const float n = white(random);
        const double wires =
            (1.2 * rattle.process(n) + 0.4 * crisp.process(n)) * hitEnvelope(t, 0.001, 0.09);
        s[i] = static_cast<float>(shell + wires);
    }
    fadeEnds(s, 0, 0.03);
    return s;
}

Signal handClap(Random& random) {
    // Several hands a few milliseconds apart, then the room.
    Biquad body(Biquad::Kind::BandPass, 1200, 1.2);
    Signal s(framesOf(0.25));
    constexpr double HANDS[] = {0.0, 0.009, 0.018, 0.026};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // hitEnvelope gives 0 for negative times, so each hand stays silent until its own start,
        // and this longer tail begins with the last one at 26 ms.
        double env = 0.6 * hitEnvelope(t - HANDS[3], 0.0005, 0.06);
        for (const double h : HANDS) env += hitEnvelope(t - h, 0.0003, 0.004);
        s[i] = static_cast<float>(2.5 * body.process(white(random)) * env);
    }
    fadeEnds(s, 0, 0.03);
    return s;
}

Signal hiHat(Random& random, bool open) {
    return open ? metal(random, 0.35, 7000, 0.11, 0.45) : metal(random, 0.08, 7500, 0.018, 0.4);
}

// makeHighscoreFanfare plays the first 0.5 s of this backwards, so the length must not drop below
// that.
Signal crashCymbal(Random& random) {
    return metal(random, 1.6, 4500, 0.5, 0.65);
}

}  // namespace assets::sound
