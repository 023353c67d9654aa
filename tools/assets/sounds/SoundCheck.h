#pragma once

#include <filesystem>
#include <string>

#include "sounds/SoundTypes.h"

namespace assets::sound {

// How the end of a loop meets its start, per channel, against the moments around it: a click
// is a step (or a sudden change of slope) far out of line with its neighbours'.
struct Joint {
    double step = 0;        // |first - last|
    double bend = 0;        // change of slope across the joint
    double nearbyStep = 0;  // largest step between neighbours within JOINT_WINDOW of the joint
    double nearbyBend = 0;  // the same for the changes of slope
    bool smooth() const { return step <= nearbyStep && bend <= nearbyBend; }
};
constexpr int JOINT_WINDOW = 256;  // frames on either side, about 6 ms
Joint measureJoint(const Signal& loop);

// Reads a written file back with the game's decoder (stb_vorbis) and throws, saying what is
// wrong, unless it is the sound that was made: same channels and length, loud enough, no
// sample at full scale, and for a loop a joint like any other moment of it.
void checkWritten(const std::filesystem::path& ogg, const Sound& made, bool loop);

}  // namespace assets::sound
