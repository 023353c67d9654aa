// A boot striking a ball: the thump of the ball's body (a low tone falling in pitch as the
// panel springs back), the slap of leather on leather, and a short ring of the ball's skin.
#include <cmath>
#include <stdexcept>

#include "sounds/Biquad.h"
#include "sounds/Envelope.h"
#include "sounds/Mixing.h"
#include "sounds/Random.h"
#include "sounds/SoundMakers.h"

namespace assets::sound {
namespace {

struct KickShape {
    std::uint64_t seed;
    double thumpFrom, thumpTo, thumpDrop, thumpDecay;  // Hz, Hz, s, s
    double slapHz, slapQ, slapGain, slapDecay;
    double ringHz, ringGain;
    double brightness;  // low-pass of the whole, Hz
};

// 1: a firm side-foot pass. 2: a hard instep strike, brighter and longer. 3: a soft pass.
constexpr KickShape SHAPES[] = {
    {0x4b31, 210, 85, 0.025, 0.060, 2200, 1.2, 0.55, 0.006, 880, 0.10, 9000},
    {0x4b32, 260, 95, 0.018, 0.075, 3300, 0.9, 0.85, 0.008, 1040, 0.14, 14000},
    {0x4b33, 170, 75, 0.030, 0.050, 1400, 1.4, 0.30, 0.005, 760, 0.06, 4500},
};

}  // namespace

Sound makeKick(int which) {
    if (which < 1 || which > 3) throw std::logic_error("sounds: no kick " + std::to_string(which));
    const KickShape& k = SHAPES[which - 1];
    Random random(k.seed);
    Biquad slap(Biquad::Kind::BandPass, k.slapHz, k.slapQ);
    Biquad tone(Biquad::Kind::LowPass, k.brightness);
    Signal s(framesOf(0.32));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double hz = k.thumpTo + (k.thumpFrom - k.thumpTo) * std::exp(-t / k.thumpDrop);
        phase += hz / RATE;
        const double thump = std::sin(TAU * phase) * hitEnvelope(t, 0.0015, k.thumpDecay);
        const double leather =
            k.slapGain * 3 * slap.process(white(random)) * hitEnvelope(t, 0.0004, k.slapDecay);
        const double ring = k.ringGain * std::sin(TAU * k.ringHz * t) * hitEnvelope(t, 0.001, 0.02);
        s[i] = tone.process(static_cast<float>(thump + leather + ring));
    }
    // A faint echo off a nearby stand.
    Signal echo = s;
    const std::int64_t delay = framesOf(0.045);
    for (std::int64_t i = std::ssize(s) - 1; i >= delay; --i) s[i] += 0.12f * echo[i - delay];
    fadeEnds(s, 0.0005, 0.05);
    return mono(std::move(s));
}

}  // namespace assets::sound
