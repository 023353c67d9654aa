#include "engine/platform/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Real frame times are measured in doubles; 1/60 s from a 60 Hz display must count as a step,
// not fall a rounding error short of one.
constexpr double kTolerance = 1e-9;

}  // namespace

std::function<void()> FrameLoop::composeStep(StepParts parts) {
    return [parts = std::move(parts)] {
        for (const auto* part :
             {&parts.deliverInput, &parts.emitFrame, &parts.advanceJuggler, &parts.fireTimers}) {
            if (*part) (*part)();
        }
    };
}

FrameLoop::FrameLoop(Clock& clock, std::function<void()> step)
    : clock_(clock), step_(std::move(step)) {}

int FrameLoop::advance(double realSeconds) {
    if (!(realSeconds >= 0) || !std::isfinite(realSeconds)) {
        Log::warning("FrameLoop: ignored a frame time of " + std::to_string(realSeconds) + " s");
        return 0;
    }
    backlog_ = std::min(backlog_ + realSeconds, kMaxBacklogSeconds);
    int steps = 0;
    while (backlog_ + kTolerance >= kStepSeconds) {
        backlog_ = std::max(0.0, backlog_ - kStepSeconds);
        step();
        ++steps;
    }
    return steps;
}

void FrameLoop::runSteps(int n) {
    for (int i = 0; i < n; ++i) step();
}

void FrameLoop::step() {
    clock_.advance(kStepMs);
    if (step_) step_();
}

}  // namespace engine
