// A referee's pea whistle: a tone near 3 kHz that the pea, spinning in the chamber, keeps
// interrupting some 27 times a second - a warble of pitch and loudness - over a breath of air.
#include <cmath>

#include "sounds/Biquad.h"
#include "sounds/Envelope.h"
#include "sounds/Mixing.h"
#include "sounds/Random.h"
#include "sounds/SoundMakers.h"

namespace assets::sound {

Sound makeWhistle() {
    constexpr double LENGTH = 0.9, BLOW_ENDS = 0.8;
    Random random(0x3157);
    Biquad breath(Biquad::Kind::BandPass, 3100, 3.0);
    Biquad air(Biquad::Kind::HighPass, 6000);
    Signal s(framesOf(LENGTH));
    double phase = 0, trill = 0, trillRate = 26;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // A hard first puff, then the held blast, released with a little fall of pitch.
        const double blow = adsr(t, 0.012, 0.08, 0.8, 0.09, BLOW_ENDS);
        const double rise = 1 - 0.03 * std::exp(-t / 0.025);
        const double fall = t > BLOW_ENDS ? 1 - 0.25 * (t - BLOW_ENDS) : 1.0;
        // The pea does not spin quite evenly.
        trillRate += 0.02 * (27 - trillRate) + 0.4 * white(random);
        trill += trillRate / RATE;
        const double pea = std::sin(TAU * trill);
        const double hz = 3150 * rise * fall * (1 + 0.035 * pea);
        phase += hz / RATE;
        const double tone = std::sin(TAU * phase) + 0.12 * std::sin(2 * TAU * phase) +
                            0.04 * std::sin(3 * TAU * phase);
        const double chopped = 1 - 0.5 * (0.5 + 0.5 * std::sin(TAU * trill + 0.6));
        const float noise = white(random);
        s[i] = static_cast<float>(blow * (0.8 * tone * chopped + 0.5 * breath.process(noise) +
                                          0.05 * air.process(noise)));
    }
    fadeEnds(s, 0.002, 0.01);
    return mono(std::move(s));
}

}  // namespace assets::sound
