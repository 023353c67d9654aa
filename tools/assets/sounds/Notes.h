#pragma once

#include <cmath>

namespace assets::sound {

// Equal temperament, A4 (MIDI note 69) at 440 Hz.
inline double noteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12);
}

}  // namespace assets::sound
