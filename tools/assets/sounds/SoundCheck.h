#pragma once

#include <filesystem>
#include <string>

#include "sounds/SoundTypes.h"

namespace assets::sound {

// Reads a written file back with the game's decoder (stb_vorbis) and throws, saying what is
// wrong, unless it is the sound that was made: same channels and length (the codec keeps
// every frame, so loops keep their length), loud enough, and no sample at full scale - the
// codec can overshoot the peak it was given. (The asset tests check how the loops join.)
void checkWritten(const std::filesystem::path& ogg, const Sound& made);

}  // namespace assets::sound
