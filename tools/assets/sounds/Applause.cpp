// Applause: some fifty people clapping, each at their own pace and with their own hands (a
// short noise burst at a pitch of its own), swelling in, carried for a while and thinning out
// as they stop one by one, with a cheer of voices under it. 3.2 s.
#include <algorithm>
#include <cmath>

#include "sounds/Biquad.h"
#include "sounds/Envelope.h"
#include "sounds/Loop.h"
#include "sounds/Mixing.h"
#include "sounds/Random.h"
#include "sounds/SoundMakers.h"
#include "sounds/Tail.h"

namespace assets::sound {
namespace {

constexpr double LENGTH = 3.0;
constexpr int CLAPPERS = 50;

Signal clap(Random& random, double hz, double decay) {
    Biquad hands(Biquad::Kind::BandPass, hz, 1.6);
    Signal s(framesOf(decay * 6));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        s[i] = static_cast<float>(hands.process(white(random)) * hitEnvelope(t, 0.0006, decay));
    }
    return s;
}

}  // namespace

Sound makeApplause() {
    Random random(0xa991);
    Signal dry(framesOf(LENGTH));
    for (int p = 0; p < CLAPPERS; ++p) {
        const double hz = random.range(700, 2600), decay = random.range(0.006, 0.014);
        const double pace = random.range(3.5, 6.0);
        const double starts = random.range(0.0, 0.35), stops = random.range(1.4, 2.8);
        const float loudness = static_cast<float>(random.range(0.3, 1.0));
        for (double t = starts; t < stops; t += (1 + 0.15 * white(random)) / pace) {
            // Claps soften as a clapper tires towards the end.
            const double tiring = 1 - 0.5 * (t - starts) / (stops - starts);
            const float gain = static_cast<float>(loudness * tiring * random.range(0.7, 1.0));
            addInto(dry, clap(random, hz * random.range(0.92, 1.08), decay), framesOf(t), gain);
        }
    }
    // The cheer: a broad band of voices rising with the applause and fading before it.
    Biquad voices(Biquad::Kind::BandPass, 900, 0.9), bright(Biquad::Kind::BandPass, 2300, 2.0);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double level = std::min(t / 0.3, 1.0) * std::clamp((2.4 - t) / 1.4, 0.0, 1.0);
        const float n = white(random);
        dry[i] += static_cast<float>(0.35 * level * (voices.process(n) + 0.5 * bright.process(n)));
    }
    fadeEnds(dry, 0.01, 0.3);
    return mono(withRoom(dry, 0.5, 0.5, 0.7f, 0.25));
}

}  // namespace assets::sound
