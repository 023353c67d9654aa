#pragma once

#include "art/Noise.h"

namespace assets::sound {

// The generator's seeded source (the art's), so that every run makes the same sounds.
using Random = assets::art::Noise;

// White noise in [-1, 1).
inline float white(Random& random) {
    return static_cast<float>(2 * random.uniform() - 1);
}

}  // namespace assets::sound
