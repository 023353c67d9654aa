#pragma once

#include "engine/anim/Timeline.h"

namespace engine {

// Runs its members one after another; the time an advance leaves over when a member ends goes
// to the next one at once, so the sequence keeps exact time.
class Serial : public Timeline {
  public:
    double advanceWithCarry(double seconds) override;
    void rewind() override;

  private:
    std::size_t current_ = 0;
};

}  // namespace engine
