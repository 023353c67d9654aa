#include "training/effects/Paper.h"

#include "engine/anim/Juggler.h"
#include "training/Utils.h"

namespace training {

Paper::Paper(engine::MovieClipPtr animation, double scale)
    : holder_(std::make_shared<engine::Sprite>()), animation_(std::move(animation)) {
    holder_->setScale(static_cast<float>(scale));
    addChild(holder_);
    if (!animation_) return;
    // Papers of one burst would flutter in step if they all began on the same frame.
    animation_->setCurrentFrame(static_cast<int>(Utils::randRange(0, FIRST_FRAMES - 1)));
    animation_->setPosition(-ORIGIN, -ORIGIN);
    holder_->addChild(animation_);
}

Paper::~Paper() = default;

void Paper::add(engine::Juggler& juggler) {
    if (animation_) juggler.add(animation_);
}

void Paper::remove(engine::Juggler& juggler) {
    if (animation_) juggler.remove(animation_);
}

}  // namespace training
