#pragma once

namespace engine {

// Anything a Juggler advances: tweens, delayed calls, movie clips, jugglers.
class Animatable {
  public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
    // True once the object has nothing more to do; the juggler then drops it.
    virtual bool isComplete() const { return false; }
};

}  // namespace engine
