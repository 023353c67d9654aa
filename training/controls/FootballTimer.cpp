/*
 * Draws the clock from three stacked images and moves its two parts separately. The hand stands
 * wherever setValue() last put it, while the disc's colour runs on a tween that reset() starts or
 * replays. The tween writes color, and its update callback passes that on to the disc. The juggler
 * may be missing, and then the clock works without a fade.
 */
#include "training/controls/FootballTimer.h"

#include "engine/anim/Juggler.h"
#include "training/Assets.h"
#include "training/Main.h"
#include "training/Utils.h"
#include "training/game/Game.h"

namespace training {

namespace {

engine::ImagePtr imageOf(const char* textureName, float x, float y) {
    auto image = std::make_shared<engine::Image>(Assets::getTextureByName(textureName));
    image->setPosition(x, y);
    return image;
}

}  // namespace

FootballTimer::FootballTimer(std::shared_ptr<engine::Juggler> juggler)
    : juggler_(juggler), ownJuggler_(juggler != nullptr) {
    innerCircle = imageOf("timerIn", 3, 10);
    frameImage = imageOf("timerOut", 0, 0);
    // The hand turns about a point 6 units in from its top-left corner.
    hand = imageOf("timerHand", 55 + 6, 63 + 6);
    hand->setPivotX(6);
    hand->setPivotY(6);
    addChild(innerCircle);
    addChild(frameImage);
    addChild(hand);
    setValue(0);
}

FootballTimer::~FootballTimer() {
    stopFade();
}

void FootballTimer::reset(double seconds) {
    const bool lesson = Game::_instance != nullptr && Game::_instance->hasTutorial;
    // Each decision's fade is the same tween run again over its own time.
    const bool again = !lesson && juggler() != nullptr && juggler()->replay(tween, seconds);
    // When the tween is not replayed it must leave the juggler first, or in a lesson an earlier
    // fade would go on tinting the disc.
    if (!again) stopFade();
    color = START_COLOR;
    if (!again && !lesson && juggler() != nullptr) {
        // The widget is always owned through a shared_ptr by the time a decision starts.
        std::weak_ptr<FootballTimer> weak =
            std::static_pointer_cast<FootballTimer>(sharedFromThis());
        // The colour callbacks hold the timer weakly, since the timer owns the tween and a strong
        // pointer in them would form a cycle.
        tween = juggler()->tween(sharedFromThis(), seconds);
        tween
            ->animateColor(
                "color",
                [weak] {
                    const auto self = weak.lock();
                    return self ? self->color : START_COLOR;
                },
                [weak](std::uint32_t rgb) {
                    if (const auto self = weak.lock()) self->color = rgb;
                },
                END_COLOR)
            .onUpdate([weak] {
                if (const auto self = weak.lock()) self->updateColor();
            });
    }
    setValue(0);
    updateColor();
}

void FootballTimer::setValue(double fraction) {
    if (!hand) return;
    // A fraction of 1 gives 225 - 360 = -135 degrees, 0.5 gives 45 and 0 gives 225, so the hand
    // turns clockwise as the time left shrinks.
    hand->setRotation(
        static_cast<float>((HAND_END_DEGREES - 360 * fraction) * Utils::degreesToRad));
}

void FootballTimer::updateColor() {
    if (innerCircle) innerCircle->setColor(color);
}

engine::Juggler* FootballTimer::juggler() const {
    // A juggler that was given and has since gone yields null, not the root's: ownJuggler_ is
    // fixed at construction.
    if (ownJuggler_) return juggler_.lock().get();
    return Main::_instance != nullptr ? &Main::_instance->juggler() : nullptr;
}

bool FootballTimer::fading() const {
    return tween && !tween->isComplete() && juggler() != nullptr && juggler()->contains(tween);
}

void FootballTimer::stopFade() {
    if (tween && juggler() != nullptr) juggler()->remove(tween);
    tween.reset();
}

void FootballTimer::disposeMe() {
    stopFade();
    for (auto* part : {&innerCircle, &frameImage, &hand}) {
        if (*part) removeChild(*part);
        // Emptied pointers make later calls of setValue and updateColor do nothing.
        part->reset();
    }
}

}  // namespace training
