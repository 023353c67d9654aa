#include "engine/anim/DelayedCall.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-9;
}

DelayedCall::DelayedCall(std::function<void()> call, double delaySeconds)
    : call_(std::move(call)), totalTime_(std::max(0.0, delaySeconds)) {}

DelayedCall& DelayedCall::setRepeatCount(int count) {
    repeatCount_ = std::max(0, count);
    repeats_ = repeatCount_;
    return *this;
}

void DelayedCall::rewind() {
    currentTime_ = 0;
    repeatCount_ = repeats_;
    finished_ = false;
}

double DelayedCall::advanceWithCarry(double seconds) {
    if (finished_) return seconds;
    currentTime_ += std::max(0.0, seconds);
    // Sums of 1/60 s steps fall a hair short of whole times; that hair is not worth a step.
    while (currentTime_ >= totalTime_ - kTimeEpsilon) {
        const double carry = std::max(0.0, currentTime_ - totalTime_);
        // The state is settled before the call, so the callee may remove or inspect us.
        if (repeatCount_ == 1) {
            currentTime_ = totalTime_;
            finished_ = true;
            if (call_) call_();
            return carry;
        }
        if (repeatCount_ > 1) --repeatCount_;
        currentTime_ = carry;
        if (call_) call_();
        // Without a delay a repeating call fires once per advance, not without end.
        if (totalTime_ <= 0) break;
    }
    return 0;
}

}  // namespace engine
