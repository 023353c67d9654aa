#pragma once

#include <cstdint>
#include <optional>

#include "engine/audio/PcmSound.h"

namespace engine {

// What a play request means for a sound of a given length: where the first pass starts and
// how many whole passes follow it. Every backend reads requests through this, so they agree.
struct PlaybackPlan {
    std::int64_t startFrame = 0;  // into the first pass
    int repetitions = 0;          // whole passes after the first, each from frame 0

    // Negative starts and repetitions count as 0. A start at or past the end skips the first
    // pass; none when nothing is left to play (or the sound is empty).
    static std::optional<PlaybackPlan> make(const SoundFormat& format, int startMs,
                                            int repetitions);

    // Seconds from the start of the playback to its end, and to the start of its last pass.
    double seconds(const SoundFormat& format) const;
    double lastPassStarts(const SoundFormat& format) const;

  private:
    double firstPass(const SoundFormat& format) const;
};

}  // namespace engine
