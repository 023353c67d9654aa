#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Shape of a sound: what a backend needs to place offsets and to know when a pass ends.
struct SoundFormat {
    int channels = 0;  // 1 or 2
    int sampleRate = 0;
    std::int64_t frames = 0;  // samples per channel

    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0;
    }
};

// A decoded sound: 16-bit samples, channels interleaved.
struct PcmSound {
    SoundFormat format;
    std::vector<std::int16_t> samples;
};

}  // namespace engine
