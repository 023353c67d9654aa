#pragma once

#include "engine/anim/Animatable.h"

namespace engine {

// An Animatable with an end that can sit in a timeline. It hands back the part of an advance
// it did not use, so the member after it in a serial timeline starts exactly where it ended
// and a sequence does not drift by up to a frame per step.
class TimelineMember : public Animatable {
  public:
    // Advances by seconds; returns the time left over after the member ended (0 while it runs;
    // all of seconds once it has ended before).
    virtual double advanceWithCarry(double seconds) = 0;
    // Back to its start, to run again as it was set up: an owner that plays the same
    // animation again and again keeps one instead of building a new one each time. Not while
    // a juggler or timeline advances it.
    virtual void rewind() = 0;

    void advanceTime(double seconds) final { advanceWithCarry(seconds); }
};

}  // namespace engine
