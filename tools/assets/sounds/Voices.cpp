/*
 * Synthesises single notes, each a mono signal that outlasts its held length by a release time.
 * The voices, except for the bell, hand a shared renderer three functions of time: the raw
 * oscillator mix, the filter's cutoff and the loudness. Their oscillators are captured by
 * reference and advance with each sample drawn, so the source has to be called once per frame, in
 * order. The bell computes its phases straight from time instead.
 */
#include "sounds/Voices.h"

#include <algorithm>
#include <cmath>

#include "sounds/Biquad.h"
#include "sounds/Envelope.h"
#include "sounds/Mixing.h"
#include "sounds/Notes.h"
#include "sounds/Oscillator.h"

namespace assets::sound {
namespace {

using Wave = Oscillator::Wave;
constexpr int RETUNE = 16;  // frames between filter moves: smooth enough, and cheap

// Renders a note: source(t) gives the raw sample, cutoff(t) the low-pass frequency, amp(t)
// the loudness; the filter is moved every few frames.
template <class Source, class Cutoff, class Amp>
Signal render(double seconds, double q, Source&& source, Cutoff&& cutoff, Amp&& amp) {
    // The length passed in already includes the release, so the envelope can run out before the
    // signal ends.
    Signal s(framesOf(seconds));
    Biquad low(Biquad::Kind::LowPass, cutoff(0.0), q);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // q is set once at construction, and only the frequency moves here, every 16 frames or
        // about 0.36 ms.
        if (i % RETUNE == 0) low.tune(cutoff(t));
        s[i] = static_cast<float>(low.process(static_cast<float>(source(t))) * amp(t));
    }
    fadeEnds(s, 0.0005, 0.005);
    return s;
}

}  // namespace

Signal bassNote(double midi, double seconds) {
    const double hz = noteHz(midi);
    // Starting the square a quarter cycle in keeps its jumps away from the saw's, which share its
    // frequency.
    Oscillator saw(Wave::Saw), square(Wave::Square, 0.25), sub(Wave::Sine);
    constexpr double RELEASE = 0.04;
    // The cutoff drops from 1580 Hz towards 280 Hz, giving a bright attack and a dark body.
    return render(
        seconds + RELEASE, 1.1,
        [&](double) { return 0.6 * saw.next(hz) + 0.3 * square.next(hz) + 0.5 * sub.next(hz); },
        [&](double t) { return 280 + 1300 * std::exp(-t / 0.07); },
        [&](double t) { return adsr(t, 0.003, 0.15, 0.7, RELEASE, seconds); });
}

Signal pluckNote(double midi, double seconds) {
    const double hz = noteHz(midi);
    // Spread start phases keep the jumps from piling up at the first sample. The slight detuning
    // then makes the saws beat: at 440 Hz they run at 438.68 and 441.76 Hz, about three beats a
    // second.
    Oscillator a(Wave::Saw, 0.0), b(Wave::Saw, 0.37), c(Wave::Square, 0.61);
    constexpr double RELEASE = 0.15;
    return render(
        seconds + RELEASE, 1.4,
        [&](double) {
            return 0.5 * a.next(hz * 0.997) + 0.5 * b.next(hz * 1.004) + 0.2 * c.next(hz * 2);
        },
        [&](double t) { return 700 + 4200 * std::exp(-t / 0.06); },
        [&](double t) { return adsr(t, 0.002, 0.09, 0.25, RELEASE, seconds); });
}

Signal padNote(double midi, double seconds) {
    const double hz = noteHz(midi);
    Oscillator a(Wave::Saw, 0.0), b(Wave::Saw, 0.5), c(Wave::Saw, 0.25);
    constexpr double RELEASE = 0.35;
    // The cutoff swings between 600 and 1600 Hz once every two seconds, so a long pad keeps
    // moving.
    return render(
        seconds + RELEASE, 0.8,
        [&](double) { return (a.next(hz * 0.993) + b.next(hz) + c.next(hz * 1.007)) / 3; },
        [&](double t) { return 1100 + 500 * std::sin(TAU * 0.5 * t); },
        [&](double t) { return adsr(t, 0.18, 0.3, 0.8, RELEASE, seconds); });
}

Signal leadNote(double midi, double seconds) {
    const double hz = noteHz(midi);
    Oscillator pulse(Wave::Square, 0.0, 0.35), saw(Wave::Saw, 0.2);
    constexpr double RELEASE = 0.06;
    // The vibrato waits 0.15 s and reaches full depth at 0.3 s, so short notes stay steady. At 440
    // Hz it then swings about 2.6 Hz each way. Without the clamp the depth would start below zero
    // and keep growing.
    const auto pitch = [&](double t) {
        const double depth = 0.006 * std::clamp((t - 0.15) / 0.15, 0.0, 1.0);
        return hz * (1 + depth * std::sin(TAU * 5.5 * t));
    };
    return render(
        seconds + RELEASE, 0.9,
        [&](double t) {
            const double f = pitch(t);
            return 0.55 * pulse.next(f) + 0.35 * saw.next(f * 1.003);
        },
        [&](double t) { return 2600 + 2200 * std::exp(-t / 0.08); },
        [&](double t) { return adsr(t, 0.006, 0.2, 0.7, RELEASE, seconds); });
}

Signal arpNote(double midi, double seconds) {
    const double hz = noteHz(midi);
    Oscillator tri(Wave::Triangle), sine(Wave::Sine);
    constexpr double RELEASE = 0.08;
    return render(
        seconds + RELEASE, 0.7,
        [&](double) { return 0.7 * tri.next(hz) + 0.3 * sine.next(hz * 2); },
        [&](double) { return 6000.0; },
        [&](double t) { return adsr(t, 0.002, 0.06, 0.3, RELEASE, seconds); });
}

Signal bellNote(double midi, double seconds) {
    // Frequency modulation at an inharmonic ratio gives the clang of a struck bar; the
    // modulation fades faster than the tone, so the ring turns pure.
    const double hz = noteHz(midi);
    constexpr double RELEASE = 0.6;
    Signal s(framesOf(seconds + RELEASE));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The modulation depth, in radians, falls from 2.2 to about 0.81 after 0.12 s.
        const double index = 2.2 * std::exp(-t / 0.12);
        const double v = std::sin(TAU * hz * t + index * std::sin(TAU * hz * 3.5 * t)) +
                         0.25 * std::sin(TAU * hz * 2 * t);
        s[i] = static_cast<float>(v * hitEnvelope(t, 0.001, 0.45) *
                                  adsr(t, 0.0, 1.0, 1.0, RELEASE, seconds));
    }
    fadeEnds(s, 0.0005, 0.01);
    return s;
}

// vibrato is a share of the frequency: 0.01 at 440 Hz swings 4.4 Hz each way once fully in, at
// 0.45 s, and 0 turns it off.
Signal brassNote(double midi, double seconds, double vibrato) {
    const double hz = noteHz(midi);
    Oscillator a(Wave::Saw, 0.0), b(Wave::Saw, 0.4), c(Wave::Saw, 0.8);
    // Short notes are tongued apart, long ones let ring.
    const double RELEASE = seconds < 0.2 ? 0.03 : 0.12;
    const auto pitch = [&](double t) {
        const double depth = vibrato * std::clamp((t - 0.2) / 0.25, 0.0, 1.0);
        // A brass attack starts a little flat and settles.
        return hz * (1 - 0.012 * std::exp(-t / 0.02)) * (1 + depth * std::sin(TAU * 5.2 * t));
    };
    return render(
        seconds + RELEASE, 1.0,
        [&](double t) {
            const double f = pitch(t);
            return (a.next(f * 0.996) + b.next(f) + c.next(f * 1.005)) / 3;
        },
        // The "blat": brightest just after the attack, then mellower as the note is held.
        [&](double t) {
            // Scaling with hz keeps the tone colour alike across the range. A 440 Hz note opens at
            // 5280 Hz and settles towards 1920 Hz, the 600 Hz share rising over the first 0.05 s.
            return hz * (3 + 9 * std::exp(-t / 0.09)) + 600 * std::min(t / 0.05, 1.0);
        },
        [&](double t) { return adsr(t, 0.025, 0.25, 0.75, RELEASE, seconds); });
}

Signal mutedBrassNote(double midi, double seconds) {
    const double hz = noteHz(midi);
    Oscillator saw(Wave::Saw), square(Wave::Square, 0.0, 0.4);
    constexpr double RELEASE = 0.1;
    const auto pitch = [&](double t) {
        const double depth = 0.012 * std::clamp((t - 0.25) / 0.2, 0.0, 1.0);
        return hz * (1 + depth * std::sin(TAU * 5 * t));
    };
    // The plunger opens over the first part of the note and closes again.
    const auto opening = [&](double t) {
        // The floor of 0.2 s stops very short notes from rushing the movement and rules out a
        // division by zero. Past the end u stays at 1, so the plunger remains closed through the
        // release.
        const double u = std::clamp(t / std::max(seconds, 0.2), 0.0, 1.0);
        // The exponent moves the widest opening forward, to about 31% of the note instead of its
        // middle.
        return std::sin(PI * std::pow(u, 0.6));
    };
    // This is the highest q among the voices here; its resonance at the cutoff makes the plunger's
    // movement heard as a "wah".
    return render(
        seconds + RELEASE, 3.0,
        [&](double t) {
            const double f = pitch(t);
            return 0.7 * saw.next(f) + 0.3 * square.next(f);
        },
        [&](double t) { return hz * 1.5 + 1400 * opening(t); },
        [&](double t) { return adsr(t, 0.03, 0.2, 0.85, RELEASE, seconds); });
}

}  // namespace assets::sound
