/*
 * Runs a dry signal through a reverb, then feeds it silence for the tail's length so the room can
 * ring out.
 */
#include "sounds/Tail.h"

#include "sounds/Mixing.h"
#include "sounds/Reverb.h"

namespace assets::sound {

Signal withRoom(const Signal& dry, double room, double damping, float wet, double tailSeconds) {
    Reverb reverb(room, damping);
    Signal out(dry.size() + framesOf(tailSeconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float x = i < dry.size() ? dry[i] : 0.0f;
        const auto [l, r] = reverb.process(x);
        out[i] = x + wet * 0.5f * (l + r);
    }
    // Fading over 60% of the tail leaves the dry part untouched.
    fadeEnds(out, 0, tailSeconds * 0.6);
    return out;
}

}  // namespace assets::sound
