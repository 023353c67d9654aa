/*
 * Floats one line of text upward while it fades in, holds for a moment and fades out. Building the
 * sprite and restarting it both end in the same start routine, which places the sprite, points two
 * tweens at the new height and hands the sequence to the root's juggler. The sequence's last call
 * sets the state that `update` reports. Its callbacks hold the sprite by raw address, so the
 * animation must leave the juggler before the sprite goes or its parts are released.
 */
#include "training/particles/Particle.h"

#include <algorithm>

#include "engine/anim/Juggler.h"
#include "training/Main.h"
#include "training/settings/Settings.h"

namespace training {

namespace {

// The sprite's own y and alpha as tween properties. The tween names the sprite only as its
// identity: it cannot hold a shared_ptr to an object still being built, so the sprite cancels
// the animation itself before it goes.
void rise(engine::Tween& tween, engine::DisplayObject& target, float endY, float endAlpha,
          engine::Transition transition) {
    tween.reset(static_cast<const void*>(&target), Particle::RISE_TIME, transition);
    tween.animate(
        "y", [&target] { return target.y(); }, [&target](float v) { target.setY(v); }, endY);
    tween.animate(
        "alpha", [&target] { return target.alpha(); }, [&target](float v) { target.setAlpha(v); },
        endAlpha);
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
    setTouchable(false);
    start();
}

Particle::~Particle() {
    cancelAnimation();
}

void Particle::restart(const ParticleRecord& record) {
    if (!textField_) return;  // cleared: nothing left to show
    cancelAnimation();
    if (textField_->text() != record.text) textField_->setText(record.text);
    textField_->setColor(record.color);
    data_ = record;
    start();
}

void Particle::start() {
    myState = 0;
    setAlpha(0);
    const auto& canvas = Main::designSize;
    // The position is the box's centre, so half the box plus the margin is kept at the far edges:
    // on a canvas 960 wide, x stops at 960 - 260 - 10 = 690. MARGIN is applied last and wins on a
    // canvas too small for both limits.
    const float maxX = canvas.width - BOX_WIDTH / 2 - MARGIN;
    const float maxY = canvas.height - BOX_HEIGHT / 2 - MARGIN;
    const float x = std::max(MARGIN, std::min(static_cast<float>(data_.x), maxX));
    const float y = std::max(MARGIN, std::min(static_cast<float>(data_.y), maxY));
    setPosition(x, y);

    if (Main::_instance == nullptr) return;
    // Built once and reused by each restart; a second pass through here would append the same
    // steps again.
    if (!animation_) {
        riseIn_ = std::make_shared<engine::Tween>(static_cast<const void*>(this), RISE_TIME);
        riseOut_ = std::make_shared<engine::Tween>(static_cast<const void*>(this), RISE_TIME);
        animation_ = std::make_shared<engine::Serial>();
        animation_->add(riseIn_).addDelay(HOLD_TIME).add(riseOut_).addCall([this] { myState = 1; });
    }
    rise(*riseIn_, *this, y - RISE, 1, &engine::Transitions::quintOut);
    // Measured from the starting y, not from where the first half ends: a text at y 300 goes to
    // 240, then 180.
    rise(*riseOut_, *this, y - 2 * RISE, 0, &engine::Transitions::quintIn);
    animation_->rewind();
    Main::_instance->juggler().add(animation_);
}

void Particle::cancelAnimation() {
    if (animation_ && Main::_instance != nullptr) Main::_instance->juggler().remove(animation_);
}

void Particle::clearMe() {
    cancelAnimation();
    animation_.reset();
    riseIn_.reset();
    riseOut_.reset();
    // The text, its outline with it.
    removeChildren();
    textField_.reset();
}

}  // namespace training
