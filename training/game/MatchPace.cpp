#include "training/game/MatchPace.h"

#include <cmath>

#include "engine/platform/FrameLoop.h"
#include "training/Main.h"

namespace training {

namespace {

// The root clock's resolution: 60 ticks a millisecond, 1000 a step.
constexpr std::int64_t kTicksPerMs = 60;
constexpr std::int64_t kTicksPerStep = 1000;

}  // namespace

std::int64_t MatchPace::rootTicks() {
    if (Main::_instance == nullptr) return 0;
    return std::llround(Main::_instance->getTimer() * kTicksPerMs);
}

MatchPace::MatchPace(double speed)
    : speed_(speed > 0 ? speed : 1.0),
      baseTicks_(rootTicks()),
      pacedAt_(baseTicks_),
      timers_(static_cast<double>(baseTicks_) / kTicksPerMs) {}

bool MatchPace::pacedThisStep() const {
    return rootTicks() <= pacedAt_;
}

double MatchPace::now() const {
    const std::int64_t step = done_ + (inStep_ || pacedThisStep() ? 0 : 1);
    return static_cast<double>(baseTicks_ + step * kTicksPerStep) / kTicksPerMs;
}

engine::Timers::Handle MatchPace::setTimeout(std::function<void()> fn, double ms) {
    const bool afterSteps = !inStep_ && pacedThisStep() && ms >= engine::FrameLoop::kStepMs;
    return timers_.setTimeout(std::move(fn), afterSteps ? ms - engine::FrameLoop::kStepMs : ms);
}

void MatchPace::advance(const std::function<void()>& frame) {
    pacedAt_ = rootTicks();
    owed_ += speed_;
    // The speeds are quarters: the sum stays exact.
    while (owed_ >= 1) {
        owed_ -= 1;
        ++done_;
        inStep_ = true;
        if (frame) frame();
        if (juggler_) juggler_->advanceTime(engine::FrameLoop::kStepSeconds);
        afterStep_.advanceTime(engine::FrameLoop::kStepSeconds);
        // A timer set by one firing counts from that one's due time, as the root's do.
        timers_.advanceTo(now());
        inStep_ = false;
    }
}

}  // namespace training
