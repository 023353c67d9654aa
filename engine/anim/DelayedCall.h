#pragma once

#include <functional>
#include <memory>

#include "engine/anim/TimelineMember.h"

namespace engine {

// Calls a function once a delay has passed, once or repeatedly (every delay seconds). With no
// function it is a plain pause, the delay step of a timeline; with no delay, a call step.
class DelayedCall : public TimelineMember {
  public:
    DelayedCall(std::function<void()> call, double delaySeconds);

    DelayedCall& setRepeatCount(int count);  // 1: once (default); 0: forever
    int repeatCount() const { return repeatCount_; }
    double totalTime() const { return totalTime_; }
    double currentTime() const { return currentTime_; }

    double advanceWithCarry(double seconds) override;
    void rewind() override;
    bool isComplete() const override { return finished_; }

  private:
    std::function<void()> call_;
    double totalTime_;
    double currentTime_ = 0;
    int repeatCount_ = 1;
    int repeats_ = 1;  // as set, for rewind()
    bool finished_ = false;
};

using DelayedCallPtr = std::shared_ptr<DelayedCall>;

}  // namespace engine
