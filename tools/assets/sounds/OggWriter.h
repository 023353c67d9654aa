#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "sounds/SoundTypes.h"

namespace assets::sound {

// Encodes a sound to Ogg Vorbis (libvorbisenc, VBR). The stream's serial number is given,
// not drawn, and nothing else varies between runs, so the same sound gives the same bytes.
class OggWriter {
  public:
    // quality: libvorbis VBR quality, -0.1 to 1.0. Throws on a failure to encode or write.
    static void write(const std::filesystem::path& path, const Sound& sound,
                      const std::string& title, std::uint32_t serial, float quality = 0.5f);
};

}  // namespace assets::sound
