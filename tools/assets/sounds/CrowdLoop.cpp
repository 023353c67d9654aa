// The stadium bed under every screen: a 10 s loop of a crowd heard from the pitch - many
// voices talking at once (each a buzzing pitch through two vowel formants, in syllables and
// phrases), a low roar, and the stands' reverberation. Every slow change is a whole number of
// cycles per loop and every filter runs around the circle, so the loop has no seam.
#include <algorithm>
#include <cmath>
#include <vector>

#include "sounds/Biquad.h"
#include "sounds/Loop.h"
#include "sounds/Mixing.h"
#include "sounds/Oscillator.h"
#include "sounds/Random.h"
#include "sounds/Reverb.h"
#include "sounds/SoundMakers.h"

namespace assets::sound {
namespace {

constexpr std::int64_t LENGTH = 10 * RATE;
constexpr double SECONDS = static_cast<double>(LENGTH) / RATE;
constexpr int VOICES = 26;
constexpr int RETUNE = 32;

// A slow wave of whole cycles per loop, near the asked rate, in [-1, 1].
struct Wobble {
    double cycles, phase;
    Wobble(Random& random, double hz)
        : cycles(std::max(1.0, std::round(hz * SECONDS))), phase(random.uniform()) {}
    double at(std::int64_t frame) const {
        return std::sin(TAU * (cycles * static_cast<double>(frame) / LENGTH + phase));
    }
};

// One talker: a voice buzzing at its own pitch through vowels that shift with each syllable,
// speaking in bursts with pauses between.
void addVoice(Random& random, Signal& left, Signal& right) {
    const double pitch = periodicHz(random.range(105, 250), LENGTH);
    const Wobble intonation(random, random.range(0.3, 0.9)),
        syllables(random, random.range(3, 5.5)), phrases(random, random.range(0.1, 0.4)),
        vowel(random, random.range(1.5, 3.5));
    const double f1 = random.range(400, 750), f2 = random.range(1100, 2200);
    const double gain = random.range(0.35, 1.0), pan = random.range(-0.9, 0.9);
    std::vector<float> noise(LENGTH);
    for (float& n : noise) n = white(random);

    Oscillator buzz(Oscillator::Wave::Saw, random.uniform());
    Signal source(LENGTH);
    for (std::int64_t i = 0; i < LENGTH; ++i) {
        const double talk = std::max(0.0, syllables.at(i));
        const double speaking = std::clamp(0.5 + 1.2 * phrases.at(i), 0.0, 1.0);
        const float voiced = buzz.next(pitch * (1 + 0.08 * intonation.at(i)));
        source[i] =
            static_cast<float>((0.8 * voiced + 0.35 * noise[i]) * std::pow(talk, 0.8) * speaking);
    }
    Biquad first(Biquad::Kind::BandPass, f1, 4), second(Biquad::Kind::BandPass, f2, 6);
    const double angle = (pan + 1) * PI / 4;
    const float l = static_cast<float>(gain * std::cos(angle)),
                r = static_cast<float>(gain * std::sin(angle));
    runAround(LENGTH, [&](std::int64_t i, bool keep) {
        if (i % RETUNE == 0) {
            const double v = vowel.at(i);
            first.tune(f1 * (1 + 0.2 * v));
            second.tune(f2 * (1 - 0.15 * v));
        }
        const float x = source[i];
        const float y = first.process(x) + 0.6f * second.process(x);
        if (!keep) return;
        left[i] += l * y;
        right[i] += r * y;
    });
}

}  // namespace

Sound makeCrowdLoop() {
    Random random(0xc20d);
    Signal left(LENGTH), right(LENGTH);
    for (int v = 0; v < VOICES; ++v) addVoice(random, left, right);

    // The roar of the whole stand, breathing slowly, a little different on either side.
    for (Signal* side : {&left, &right}) {
        std::vector<float> noise(LENGTH);
        for (float& n : noise) n = white(random);
        const Wobble swell(random, 0.2), surge(random, 0.5);
        Biquad low1(Biquad::Kind::LowPass, 220), low2(Biquad::Kind::LowPass, 220);
        Biquad murmur(Biquad::Kind::BandPass, 650, 0.6);
        runAround(LENGTH, [&](std::int64_t i, bool keep) {
            const float rumble = low2.process(low1.process(noise[i]));
            const float mid = murmur.process(noise[i]);
            if (!keep) return;
            const double level = 1 + 0.25 * swell.at(i) + 0.1 * surge.at(i);
            (*side)[i] += static_cast<float>(level * (1.1 * rumble + 0.35 * mid));
        });
    }

    // Heard across a stadium: the stands' reverberation, and the highs lost on the way.
    Reverb stands(0.8, 0.6);
    Biquad airL(Biquad::Kind::LowPass, 5500), airR(Biquad::Kind::LowPass, 5500);
    Signal outL(LENGTH), outR(LENGTH);
    runAround(LENGTH, [&](std::int64_t i, bool keep) {
        const auto [wetL, wetR] = stands.process(0.5f * (left[i] + right[i]));
        const float l = airL.process(0.55f * left[i] + 3.0f * wetL);
        const float r = airR.process(0.55f * right[i] + 3.0f * wetR);
        if (!keep) return;
        outL[i] = l;
        outR[i] = r;
    });
    return stereo(std::move(outL), std::move(outR));
}

}  // namespace assets::sound
