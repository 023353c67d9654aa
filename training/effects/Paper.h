#pragma once

#include <memory>

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace engine {
class Juggler;
}

namespace training {

// One piece of confetti: a looping paper animation, scaled, turning about the paper's
// origin. Confetti moves it; the paper only plays its frames while it is added.
class Paper : public engine::Sprite {
  public:
    // The clip's point (10, 10) sits on the paper's origin.
    static constexpr float ORIGIN = 10;
    // The clip starts at a frame drawn from 0 to FIRST_FRAMES - 1.
    static constexpr int FIRST_FRAMES = 18;

    Paper(engine::MovieClipPtr animation, double scale = 1);
    ~Paper() override;

    // Hands the animation to a juggler, so it plays.
    void add(engine::Juggler& juggler);
    // Takes it out of that juggler again.
    void remove(engine::Juggler& juggler);

    const engine::MovieClipPtr& animation() const { return animation_; }
    const engine::SpritePtr& holder() const { return holder_; }

  private:
    engine::SpritePtr holder_;
    engine::MovieClipPtr animation_;
};

using PaperPtr = std::shared_ptr<Paper>;

}  // namespace training
