#pragma once

#include "sounds/SoundTypes.h"

namespace assets::sound {

// A one-shot sound mixed from parts, with a room around it: the dry mix plus the reverb's
// tail, cut where the tail has died away and faded there.
Signal withRoom(const Signal& dry, double room, double damping, float wet, double tailSeconds);

}  // namespace assets::sound
