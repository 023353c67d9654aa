#pragma once

#include <cstddef>
#include <vector>

#include "training/particles/Particle.h"

namespace training {

// The floating texts alive on the UI layer, oldest first. The list outlives every match:
// a text still rising when a match ends finishes by itself and is collected by the next
// update.
class Particles {
  public:
    static inline std::vector<ParticlePtr> particle;

    // A new floating text on top of the UI layer.
    static ParticlePtr emit(const ParticleRecord& record);
    // Takes away the texts that have faded out; called by the match early in each frame.
    static void update();
    // Stops, clears and takes off its layer the text at that place of the list.
    static void removeParticle(std::size_t place);
    // Takes every text away, finished or not: a new run of the application.
    static void reset();
};

}  // namespace training
