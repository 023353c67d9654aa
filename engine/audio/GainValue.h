#pragma once

#include <cmath>

namespace engine {

// A gain as the mixers take it: not negative, and silence for a value that is not a number.
inline double sanitizedGain(double gain) {
    return std::isnan(gain) || gain < 0 ? 0.0 : gain;
}

}  // namespace engine
