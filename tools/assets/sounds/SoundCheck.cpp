/*
 * Decodes a written Ogg file and compares it with the sound in memory, throwing at the first
 * mismatch.
 */
#include "sounds/SoundCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace assets::sound {
namespace {

// stb_vorbis allocates the decoded samples with malloc, so they must go back through free, not
// delete.
struct Free {
    void operator()(short* p) const { std::free(p); }
};

}  // namespace

void checkWritten(const std::filesystem::path& ogg, const Sound& made) {
    const std::string name = ogg.filename().string();
    int channels = 0, rate = 0;
    short* raw = nullptr;
    const int frames = stb_vorbis_decode_filename(ogg.c_str(), &channels, &rate, &raw);
    // Takes ownership before the checks, so that a throw from fail still releases the samples.
    const std::unique_ptr<short, Free> samples(raw);
    const auto fail = [&](const std::string& what) {
        throw std::runtime_error("sounds: " + name + ": " + what);
    };
    if (frames <= 0) fail("does not decode");
    if (channels != static_cast<int>(made.channels.size()) || rate != RATE)
        fail("decodes to " + std::to_string(channels) + " channels at " + std::to_string(rate) +
             " Hz");
    if (frames != made.frames())
        fail("decodes to " + std::to_string(frames) + " frames, made " +
             std::to_string(made.frames()));
    int peak = 0;
    // frames counts per channel and the samples are interleaved, hence the product. Widening to
    // int lets -32768 become 32768, which a short cannot hold.
    for (int i = 0; i < frames * channels; ++i) peak = std::max(peak, std::abs(int{raw[i]}));
    if (peak >= 32767) fail("clips: samples reach full scale");
    // 3277 is a tenth of full scale, about 20 dB below it.
    if (peak < 3277) fail("is too quiet: peak " + std::to_string(peak) + " of 32767");
}

}  // namespace assets::sound
