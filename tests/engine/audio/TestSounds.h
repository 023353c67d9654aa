#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine::test {

// A WAV file made on the fly: a 440 Hz tone at half scale. The odd fields make broken ones.
struct WavShape {
    int channels = 1;
    int sampleRate = 44100;
    int frames = 4410;
    int formatTag = 1;  // 1 is PCM
    int bitsPerSample = 16;
    std::size_t cutBytes = 0;  // taken off the end of the file
    bool extraChunk = true;    // a "LIST" chunk of odd size before the data, as editors write
};
std::string wavBytes(const WavShape& shape);
// The sample the tone has at a frame, as wavBytes writes it (every channel alike).
std::int16_t wavSample(int frame, int sampleRate);

// Folder of the game's generated Ogg Vorbis sounds; none when this build has not made them.
std::optional<std::string> generatedSounds();

}  // namespace engine::test
