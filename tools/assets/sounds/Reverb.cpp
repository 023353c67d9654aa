/*
 * Turns each mono sample into a left and a right wet sample. Both sides get the same scaled input,
 * sum their combs, and pass that sum through their allpasses in turn. The delay lines carry over
 * between calls, so samples must arrive in order and each signal needs its own instance.
 */
#include "sounds/Reverb.h"

namespace assets::sound {
namespace {

// Freeverb's tunings at 44.1 kHz; the right side is spread by 23 samples.
constexpr int COMBS[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASSES[] = {556, 441, 341, 225};
constexpr int SPREAD = 23;

}  // namespace

// For room from 0 to 1 the feedback runs from 0.7 to 0.98, below 1 so that the combs die away;
// 0.55 gives 0.854.
Reverb::Reverb(double room, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * room)),
      damping_(static_cast<float>(0.4 * damping)) {
    for (int side = 0; side < 2; ++side) {
        for (const int n : COMBS) combs_[side].push_back({std::vector<float>(n + side * SPREAD)});
        for (const int n : ALLPASSES)
            allpasses_[side].push_back({std::vector<float>(n + side * SPREAD)});
    }
}

// The oldest sample is read before its slot is overwritten, which makes the delay equal to the
// line's length.
float Reverb::run(Comb& c, float in, float feedback, float damping) {
    const float out = c.line[c.at];
    c.low = out * (1 - damping) + c.low * damping;
    c.line[c.at] = in + c.low * feedback;
    c.at = (c.at + 1) % c.line.size();
    return out;
}

float Reverb::run(Allpass& a, float in) {
    const float delayed = a.line[a.at];
    a.line[a.at] = in + delayed * 0.5f;
    a.at = (a.at + 1) % a.line.size();
    return delayed - in;
}

std::pair<float, float> Reverb::process(float in) {
    float out[2] = {0, 0};
    const float scaled = in * 0.015f;  // Freeverb's fixed input gain
    for (int side = 0; side < 2; ++side) {
        for (Comb& c : combs_[side]) out[side] += run(c, scaled, feedback_, damping_);
        for (Allpass& a : allpasses_[side]) out[side] = run(a, out[side]);
    }
    return {out[0], out[1]};
}

}  // namespace assets::sound
