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

struct Free {
    void operator()(short* p) const { std::free(p); }
};

}  // namespace

Joint measureJoint(const Signal& x) {
    const std::int64_t n = std::ssize(x);
    Joint j;
    if (n < 2 * JOINT_WINDOW + 2) return j;
    // Frame k of the circle around the joint: k < 0 before it (the loop's end), k >= 0 after.
    const auto at = [&](std::int64_t k) { return static_cast<double>(x[(k + n) % n]); };
    const auto step = [&](std::int64_t k) { return std::fabs(at(k) - at(k - 1)); };
    const auto bend = [&](std::int64_t k) { return std::fabs(at(k + 1) - 2 * at(k) + at(k - 1)); };
    j.step = step(0);
    j.bend = std::max(bend(-1), bend(0));
    for (std::int64_t k = 1; k <= JOINT_WINDOW; ++k) {
        j.nearbyStep = std::max({j.nearbyStep, step(k), step(-k)});
        j.nearbyBend = std::max({j.nearbyBend, bend(k), bend(-1 - k)});
    }
    return j;
}

void checkWritten(const std::filesystem::path& ogg, const Sound& made, bool loop) {
    const std::string name = ogg.filename().string();
    int channels = 0, rate = 0;
    short* raw = nullptr;
    const int frames = stb_vorbis_decode_filename(ogg.c_str(), &channels, &rate, &raw);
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
    for (int i = 0; i < frames * channels; ++i) peak = std::max(peak, std::abs(int{raw[i]}));
    if (peak >= 32767) fail("clips: samples reach full scale");
    if (peak < 3277) fail("is too quiet: peak " + std::to_string(peak) + " of 32767");
    if (!loop) return;
    for (int c = 0; c < channels; ++c) {
        Signal x(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) x[i] = raw[i * channels + c] / 32768.0f;
        const Joint j = measureJoint(x);
        if (!j.smooth())
            fail("jumps where the loop joins, channel " + std::to_string(c) + ": step " +
                 std::to_string(j.step) + " (nearby at most " + std::to_string(j.nearbyStep) +
                 "), bend " + std::to_string(j.bend) + " (nearby at most " +
                 std::to_string(j.nearbyBend) + ")");
    }
}

}  // namespace assets::sound
