#pragma once

#include "engine/anim/Timeline.h"

namespace engine {

// Runs its members side by side; it ends when its longest member ends.
class Parallel : public Timeline {
  public:
    double advanceWithCarry(double seconds) override;
};

}  // namespace engine
