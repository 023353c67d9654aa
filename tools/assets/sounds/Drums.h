#pragma once

#include "sounds/Random.h"
#include "sounds/SoundTypes.h"

namespace assets::sound {

// Synthesised drum hits, each a one-shot from its attack to silence.
Signal kickDrum();
Signal snareDrum(Random& random);
Signal handClap(Random& random);
Signal hiHat(Random& random, bool open);
Signal crashCymbal(Random& random);

}  // namespace assets::sound
