#include "training/particles/Particle.h"

#include <algorithm>

#include "engine/anim/Juggler.h"
#include "training/Main.h"
#include "training/controls/TextOutline.h"
#include "training/settings/Settings.h"

namespace training {

namespace {

// The sprite's own y as a tween property. The tween names the sprite only as its identity:
// it cannot hold a shared_ptr to an object still being built, so the sprite cancels the
// animation itself before it goes.
engine::TweenPtr riseTween(engine::DisplayObject& target, float endY, float endAlpha,
                           engine::Transition transition) {
    auto tween = std::make_shared<engine::Tween>(static_cast<const void*>(&target),
                                                 Particle::RISE_TIME, transition);
    tween->animate(
        "y", [&target] { return target.y(); }, [&target](float v) { target.setY(v); }, endY);
    tween->animate(
        "alpha", [&target] { return target.alpha(); }, [&target](float v) { target.setAlpha(v); },
        endAlpha);
    return tween;
}

}  // namespace

Particle::Particle(const ParticleRecord& record) : data_(record) {
    textField_ = std::make_shared<engine::TextField>(
        BOX_WIDTH, BOX_HEIGHT, data_.text, "BorisBlackBloxx", Settings::scaled(36), data_.color);
    textField_->setHAlign(engine::HAlign::Center);
    textField_->setVAlign(engine::VAlign::Center);
    textField_->setTouchable(false);
    textField_->setPosition(-BOX_WIDTH / 2, -BOX_HEIGHT / 2);
    addChild(textField_);
    TextOutline::apply(*textField_);
    setAlpha(0);
    setTouchable(false);

    const auto& canvas = Main::designSize;
    const float maxX = canvas.width - BOX_WIDTH / 2 - MARGIN;
    const float maxY = canvas.height - BOX_HEIGHT / 2 - MARGIN;
    const float x = std::max(MARGIN, std::min(static_cast<float>(data_.x), maxX));
    const float y = std::max(MARGIN, std::min(static_cast<float>(data_.y), maxY));
    setPosition(x, y);

    if (Main::_instance == nullptr) return;
    animation_ = std::make_shared<engine::Serial>();
    animation_->add(riseTween(*this, y - RISE, 1, &engine::Transitions::quintOut))
        .addDelay(HOLD_TIME)
        .add(riseTween(*this, y - 2 * RISE, 0, &engine::Transitions::quintIn))
        .addCall([this] { myState = 1; });
    Main::_instance->juggler().add(animation_);
}

Particle::~Particle() {
    cancelAnimation();
}

void Particle::cancelAnimation() {
    if (animation_ && Main::_instance != nullptr) Main::_instance->juggler().remove(animation_);
    animation_.reset();
}

void Particle::clearMe() {
    cancelAnimation();
    // The text and its outline.
    removeChildren();
    textField_.reset();
}

}  // namespace training
