// A new best score: a brass fanfare in D - a triplet pickup on A, up to a held D, a quick
// F#-A, then a long high D over the full chord - with timpani under it and a cymbal that
// swells into the last chord. 3.0 s.
#include <cmath>

#include "sounds/Biquad.h"
#include "sounds/Drums.h"
#include "sounds/Envelope.h"
#include "sounds/Loop.h"
#include "sounds/Mixing.h"
#include "sounds/Notes.h"
#include "sounds/Random.h"
#include "sounds/SoundMakers.h"
#include "sounds/Tail.h"
#include "sounds/Voices.h"

namespace assets::sound {
namespace {

// A timpani stroke: a low drum tone that bends down a little as it rings.
Signal timpani(double midi, Random& random) {
    const double hz = noteHz(midi);
    Biquad skin(Biquad::Kind::LowPass, 900);
    Signal s(framesOf(1.2));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        phase += hz * (1 + 0.04 * std::exp(-t / 0.05)) / RATE;
        const double tone = std::sin(TAU * phase) + 0.4 * std::sin(TAU * 1.5 * phase);
        const double thud = skin.process(white(random)) * hitEnvelope(t, 0.001, 0.02);
        s[i] = static_cast<float>(tone * hitEnvelope(t, 0.002, 0.45) + 1.5 * thud);
    }
    fadeEnds(s, 0, 0.05);
    return s;
}

}  // namespace

Sound makeHighscoreFanfare() {
    Random random(0xfa2e);
    struct Blow {
        double start, seconds;
        int midi;
        double vibrato;
    };
    constexpr double T = 0.1;  // a triplet sixteenth
    constexpr Blow MELODY[] = {
        {0, 0.08, 69, 0},
        {T, 0.08, 69, 0},
        {2 * T, 0.08, 69, 0},
        {3 * T, 0.5, 74, 0.004},
        {3 * T + 0.55, 0.12, 78, 0},
        {3 * T + 0.7, 0.12, 81, 0},
        {3 * T + 0.85, 1.25, 86, 0.006},
    };
    Signal dry(framesOf(2.6));
    for (const Blow& b : MELODY) {
        addInto(dry, brassNote(b.midi, b.seconds, b.vibrato), framesOf(b.start), 0.45f);
        // The section below in thirds and sixths: a sixth under for the short notes, the
        // chord's third and fifth under the long ones.
        addInto(dry, brassNote(b.midi - 9 + (b.seconds > 0.3 ? 1 : 0), b.seconds, b.vibrato),
                framesOf(b.start), 0.28f);
    }
    constexpr double FINAL = 3 * T + 0.85;
    for (const int midi : {62, 66, 69, 74})
        addInto(dry, brassNote(midi, 1.25, 0.005), framesOf(FINAL), 0.16f);
    addInto(dry, timpani(45, random), framesOf(3 * T), 0.5f);
    addInto(dry, timpani(38, random), framesOf(FINAL), 0.6f);
    // The cymbal is played backwards into the last chord, then struck on it.
    Signal crash = crashCymbal(random);
    Signal swell(framesOf(0.5));
    for (std::size_t i = 0; i < swell.size(); ++i) swell[i] = crash[swell.size() - 1 - i];
    addInto(dry, swell, framesOf(FINAL) - std::ssize(swell), 0.12f);
    addInto(dry, crash, framesOf(FINAL), 0.2f);
    return mono(withRoom(dry, 0.7, 0.4, 0.8f, 0.4));
}

}  // namespace assets::sound
