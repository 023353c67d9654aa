/*
 * Converts a requested start time and repetition count into frames and whole passes, and derives
 * durations from the result.
 */
#include "engine/audio/PlaybackPlan.h"

#include <algorithm>

namespace engine {

std::optional<PlaybackPlan> PlaybackPlan::make(const SoundFormat& format, int startMs,
                                               int repetitions) {
    if (format.frames <= 0 || format.sampleRate <= 0) return std::nullopt;
    PlaybackPlan plan;
    plan.repetitions = std::max(repetitions, 0);
    // Widened before multiplying: 60000 ms at 44100 Hz gives 2,646,000,000, too large for a 32-bit
    // int, before the division yields frame 2,646,000.
    plan.startFrame = static_cast<std::int64_t>(std::max(startMs, 0)) * format.sampleRate / 1000;
    if (plan.startFrame >= format.frames) {
        if (plan.repetitions == 0) return std::nullopt;
        // The skipped pass uses up one repetition, so a request with 2 leaves a full first pass
        // and 1 more.
        plan.startFrame = 0;
        --plan.repetitions;
    }
    return plan;
}

double PlaybackPlan::seconds(const SoundFormat& format) const {
    return firstPass(format) + repetitions * format.seconds();
}

double PlaybackPlan::lastPassStarts(const SoundFormat& format) const {
    return repetitions == 0 ? 0.0 : firstPass(format) + (repetitions - 1) * format.seconds();
}

double PlaybackPlan::firstPass(const SoundFormat& format) const {
    return format.sampleRate > 0
               ? static_cast<double>(format.frames - startFrame) / format.sampleRate
               : 0.0;
}

}  // namespace engine
