#pragma once

#include <cstdint>
#include <memory>

#include "engine/anim/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace engine {
class Juggler;
}

namespace training {

// The decision clock of a Classic match: a hand that sweeps one full turn while the time
// for a decision runs out, over a disc that fades from green to orange-red. The match places
// it, fades it in and out and drives it; the widget decides nothing.
class FootballTimer : public engine::Sprite {
  public:
    static constexpr std::uint32_t START_COLOR = 0x1EFF00;
    static constexpr std::uint32_t END_COLOR = 0xCC3300;
    // Hand direction in degrees (clockwise, from the way its texture is drawn) at the end
    // of a decision; one full turn earlier at its start.
    static constexpr double HAND_END_DEGREES = 225;

    // The fade runs on the owner's juggler; none given: the root's.
    explicit FootballTimer(std::shared_ptr<engine::Juggler> juggler = nullptr);
    ~FootballTimer() override;

    // A new decision of the given length: the disc back to green, its fade started (not
    // during a lesson), the hand at the end position.
    void reset(double seconds);
    // Share of the decision time still left: 1 at the start, 0 at the end.
    void setValue(double fraction);
    // Tints the disc with `color`; nothing once the disc is released.
    void updateColor();
    // Removes and releases the three images and stops a running fade.
    void disposeMe();

    bool fading() const;

    engine::ImagePtr frameImage;
    engine::ImagePtr innerCircle;
    engine::ImagePtr hand;
    std::uint32_t color = START_COLOR;

  private:
    void stopFade();
    engine::Juggler* juggler() const;

    std::weak_ptr<engine::Juggler> juggler_;
    bool ownJuggler_;
    engine::TweenPtr tween;
};

using FootballTimerPtr = std::shared_ptr<FootballTimer>;

}  // namespace training
