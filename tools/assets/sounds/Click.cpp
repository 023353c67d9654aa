// A button press: a short, soft "tock" - a damped wooden tone dropping slightly in pitch with
// a crisp tick of noise on top - short enough not to blur quick presses.
#include <cmath>

#include "sounds/Biquad.h"
#include "sounds/Envelope.h"
#include "sounds/Mixing.h"
#include "sounds/Random.h"
#include "sounds/SoundMakers.h"

namespace assets::sound {

Sound makeClick() {
    Random random(0xc11c);
    Biquad tick(Biquad::Kind::HighPass, 3500);
    Signal s(framesOf(0.08));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double hz = 1150 + 500 * std::exp(-t / 0.004);
        phase += hz / RATE;
        const double tock = std::sin(TAU * phase) * hitEnvelope(t, 0.0005, 0.012) +
                            0.35 * std::sin(TAU * 2.76 * phase) * hitEnvelope(t, 0.0003, 0.005);
        const double body = 0.3 * std::sin(TAU * 420 * t) * hitEnvelope(t, 0.001, 0.015);
        const double noise = 0.6 * tick.process(white(random)) * hitEnvelope(t, 0.0002, 0.0015);
        s[i] = static_cast<float>(tock + body + noise);
    }
    fadeEnds(s, 0.0003, 0.02);
    return mono(std::move(s));
}

}  // namespace assets::sound
