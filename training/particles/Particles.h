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
    // Texts that have left and that nothing else holds, kept whole for the next emit; at most
    // POOL_SIZE (a match has a few in the air at once).
    static constexpr std::size_t POOL_SIZE = 16;
    static inline std::vector<ParticlePtr> pool;

    // A new floating text on top of the UI layer (one of the pool, restarted, when there is).
    static ParticlePtr emit(const ParticleRecord& record);
    // Takes away the texts that have faded out; called by the match early in each frame.
    static void update();
    // Stops and takes off its layer the text at that place of the list; it goes to the pool
    // when nothing else holds it, else it is cleared.
    static void removeParticle(std::size_t place);
    // Takes every text away, finished or not, and empties the pool: a new run of the
    // application.
    static void reset();
};

}  // namespace training
