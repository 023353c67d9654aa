#include "engine/audio/PlaybackPlan.h"

#include <algorithm>

namespace engine {

std::optional<PlaybackPlan> PlaybackPlan::make(const SoundFormat& format, int startMs,
                                               int repetitions) {
    if (format.frames <= 0 || format.sampleRate <= 0) return std::nullopt;
    PlaybackPlan plan;
    plan.repetitions = std::max(repetitions, 0);
    plan.startFrame = static_cast<std::int64_t>(std::max(startMs, 0)) * format.sampleRate / 1000;
    if (plan.startFrame >= format.frames) {
        if (plan.repetitions == 0) return std::nullopt;
        plan.startFrame = 0;
        --plan.repetitions;
    }
    return plan;
}

double PlaybackPlan::seconds(const SoundFormat& format) const {
    return lastPassStarts(format) + format.seconds();
}

double PlaybackPlan::lastPassStarts(const SoundFormat& format) const {
    if (format.sampleRate <= 0) return 0;
    const double firstPass = static_cast<double>(format.frames - startFrame) / format.sampleRate;
    return repetitions == 0 ? 0.0 : firstPass + (repetitions - 1) * format.seconds();
}

}  // namespace engine
