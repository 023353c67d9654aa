/*
 * Filters a signal one sample at a time: tune turns kind, frequency and q into five coefficients,
 * and process applies them to the last two inputs and outputs.
 */
#include "sounds/Biquad.h"

#include <algorithm>
#include <cmath>

#include "sounds/SoundTypes.h"

namespace assets::sound {

Biquad::Biquad(Kind kind, double hz, double q, double gainDb)
    : kind_(kind), q_(q), gainDb_(gainDb) {
    tune(hz, q);
}

void Biquad::tune(double hz, double q) {
    q_ = q;
    // Held between 10 Hz and 0.45 of the sample rate, so a sweep cannot reach half the rate, where
    // sin(w) and with it alpha falls to zero.
    const double w = TAU * std::clamp(hz, 10.0, 0.45 * RATE) / RATE;
    const double cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (kind_) {
        case Kind::LowPass:
            b0 = b2 = (1 - cw) / 2;
            b1 = 1 - cw;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Kind::HighPass:
            b0 = b2 = (1 + cw) / 2;
            b1 = -(1 + cw);
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Kind::BandPass:  // peak gain 1 at the centre
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Kind::Peak: {
            // The gain enters once above and once below, so the centre gets a squared: 4 dB gives
            // a = 1.259, squared 1.585.
            const double a = std::pow(10.0, gainDb_ / 40);
            b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
            break;
        }
    }
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return static_cast<float>(y);
}

}  // namespace assets::sound
