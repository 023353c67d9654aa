#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio/PcmSound.h"

namespace engine {

// Reads the sound files we ship: Ogg Vorbis, and WAV with 16-bit PCM samples; mono or
// stereo. The kind is told by the file's first bytes, not by its name.
class SoundDecoder {
  public:
    // The whole sound. On failure none and, when error is given, a reason naming the file.
    static std::optional<PcmSound> decodeFile(const std::string& path, std::string* error);
    // label names the data in error messages (a path, or "memory").
    static std::optional<PcmSound> decodeMemory(const std::uint8_t* data, std::size_t size,
                                                std::string* error,
                                                const std::string& label = "memory");

    // Format and length only, from the headers, without decoding the samples: for backends
    // that never make a sound heard.
    static std::optional<SoundFormat> probeFile(const std::string& path, std::string* error);
    static std::optional<SoundFormat> probeMemory(const std::uint8_t* data, std::size_t size,
                                                  std::string* error,
                                                  const std::string& label = "memory");
};

}  // namespace engine
