/*
 * Moves the ball through a pass by pairing a small state machine with one tween. The match slides
 * it with prepareForKick and kickTo launches the flight, whose tween runs progress from 0 to 1
 * while onMove turns that into a position. When the tween completes the state becomes Arrived, and
 * update then checks on each step until the holder can take the ball and the match is told. A
 * finished tween is kept and flown again, so tween_ holds the current flight and spentFlight_ the
 * one waiting for reuse.
 */
#include "training/game/Ball.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Transitions.h"
#include "engine/platform/Log.h"
#include "training/Assets.h"
#include "training/Main.h"
#include "training/game/Game.h"
#include "training/game/Player.h"

namespace training {

namespace {

// The spin and the flight run on the match's juggler.
engine::Juggler* juggler() {
    // The current match comes first, then the program's own juggler; with neither the result is
    // null, so callers check it before use.
    if (Game::_instance != nullptr) return &Game::_instance->scope().juggler();
    return Main::_instance ? &Main::_instance->juggler() : nullptr;
}

}  // namespace

const char* nameOf(BallState state) {
    switch (state) {
        case BallState::Idle:
            return "idle";
        case BallState::Prepare:
            return "prepare";
        case BallState::Kicked:
            return "kicked";
        case BallState::Arrived:
            return "arrived";
        case BallState::Received:
            return "received";
    }
    return "";
}

Ball::Ball(Record record) : data(std::move(record)) {
    // A record that is no object is replaced by an empty one, so scale() falls back to 1.
    if (!data.is_object()) data = Record::object();
    setTouchable(false);
    init();
}

Ball::~Ball() {
    disposeMe();
}

double Ball::scale() const {
    return data.value("scale", 1.0);
}

void Ball::init() {
    const auto s = static_cast<float>(scale());
    // The shadow goes in before the clip so that it lies beneath the ball. Its offset follows the
    // scale: at 0.5 it sits at -4 on both axes.
    if (auto texture = Assets::getTextureByName("ballShadow")) {
        shadow_ = std::make_shared<engine::Image>(texture);
        shadow_->setScale(s);
        shadow_->setPosition(SHADOW_OFFSET * s, SHADOW_OFFSET * s);
        shadow_->setAlpha(SHADOW_ALPHA);
        shadow_->setTouchable(false);
        addChild(shadow_);
    } else {
        engine::Log::warning("Ball: missing texture ballShadow; no shadow");
    }
    auto frames = Assets::getTexturesByName("football");
    if (frames.empty()) {
        // One empty frame keeps the clip the match stops and starts, showing nothing.
        engine::Log::warning("Ball: missing frames football; showing nothing");
        frames.assign(1, nullptr);
    }
    animation = std::make_shared<engine::MovieClip>(std::move(frames), SPIN_FPS);
    animation->setScale(s);
    animation->setTouchable(false);
    addChild(animation);
    if (auto* j = juggler()) j->add(animation);
}

void Ball::setPosition(engine::Point p) {
    // Start and target both end at p, so a flight still running interpolates from p to p and
    // cannot carry the ball away.
    startPosition = p;
    position = p;
    if (animation) animation->stop();
    targetPosition = position;
}

void Ball::prepareForKick(engine::Point k) {
    setState(BallState::Prepare);
    kickPosition = k;
}

void Ball::kickTo(const PassTargetPtr& receiver) {
    player = receiver;
    setState(BallState::Kicked);
    if (!receiver) {
        ENGINE_MISUSE("Ball: kicked to no receiver; it stays where it is");
        return;
    }
    // The ball aims at where the receiver is heading, not where it stands, plus the foot offset
    // for its rotation. A rotation outside 1 to 8 adds no offset. At scale 0.5, a target of (300,
    // 200) and a foot offset of (10, 4) give (305, 202).
    const int k = receiver->currentRotation;
    const engine::Point foot =
        k >= 1 && k <= 8 ? Player::ballToRotation[static_cast<std::size_t>(k)] : engine::Point{};
    const auto s = static_cast<float>(scale());
    doMove({receiver->targetPosition.x + foot.x * s, receiver->targetPosition.y + foot.y * s});
}

void Ball::doMove(engine::Point t) {
    // The flight starts where the ball was last drawn, not at its logical position.
    startPosition = {x(), y()};
    targetPosition = t;
    progress = 0;
    if (animation) animation->play();
    // The old flight must go before a new one starts, or two tweens would drive the same progress.
    dropFlight();
    auto* j = juggler();
    if (!j) return;
    // The last flight that arrived (or the one made with the match), run again: every
    // flight is the same tween.
    if (j->replay(spentFlight_, FLIGHT_SECONDS)) {
        tween_ = std::move(spentFlight_);
        return;
    }
    spentFlight_.reset();
    tween_ = j->add(makeFlight());
}

void Ball::prepareFlight() {
    if (!tween_ && !spentFlight_) spentFlight_ = makeFlight();
}

engine::TweenPtr Ball::makeFlight() {
    // The callbacks hold the ball weakly: the ball owns the tween, so a strong capture would keep
    // both alive forever. For a ball no shared_ptr owns, the pointer is empty and the callbacks do
    // nothing.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<Ball>(weak.lock()); };
    const auto owner = weak.lock();
    auto flight =
        owner
            ? std::make_shared<engine::Tween>(owner, FLIGHT_SECONDS, &engine::Transitions::quadOut)
            : std::make_shared<engine::Tween>(static_cast<const void*>(this), FLIGHT_SECONDS,
                                              &engine::Transitions::quadOut);
    flight
        ->animate(
            "progress",
            [self] {
                const auto b = self();
                return b ? static_cast<float>(b->progress) : 0.0f;
            },
            [self](float v) {
                if (const auto b = self()) b->progress = v;
            },
            1)
        .onUpdate([self] {
            if (const auto b = self()) b->onMove();
        })
        .onComplete([self] {
            if (const auto b = self()) b->arrived();
        });
    return flight;
}

void Ball::onMove() {
    // The end copies the target exactly, free of rounding. Before it, a flight from (100, 200) to
    // (300, 100) at progress 0.25 is at (150, 175).
    if (progress >= 1) {
        position = targetPosition;
        return;
    }
    const auto p = static_cast<float>(progress);
    position = {startPosition.x + p * (targetPosition.x - startPosition.x),
                startPosition.y + p * (targetPosition.y - startPosition.y)};
}

void Ball::arrived() {
    spentFlight_ = std::move(tween_);
    // A ball put back to Idle in mid-flight stays Idle when its tween completes, so no pass is
    // reported.
    if (state == BallState::Kicked) setState(BallState::Arrived);
}

void Ball::update() {
    if (paused) return;
    if (state == BallState::Prepare) {
        // Each step shortens the remaining way by a sixth: 60 away becomes 50, then about 41.7.
        // The slide has no end of its own; kickTo ends it by changing the state.
        position.x += (kickPosition.x - position.x) / PREPARE_DIVISOR;
        position.y += (kickPosition.y - position.y) / PREPARE_DIVISOR;
    } else if (state == BallState::Arrived) {
        Game* g = Game::_instance;
        if (!g || !g->playerWithBall) return;
        const auto* figure = dynamic_cast<const Player*>(g->playerWithBall.get());
        const bool phantom = g->playerWithBall == g->emptyPlayer;
        if (phantom || (figure && figure->state == PlayerState::Wait)) {
            // The state changes before the match is told, so one arrival is reported once and a
            // state set during ballReceived stands.
            setState(BallState::Received);
            g->ballReceived();
        }
    }
}

void Ball::setState(BallState next) {
    state = next;
    if (next == BallState::Arrived && animation) animation->stop();
}

void Ball::stopMe() {
    // Stopped by the match (a lost ball): the flight flies the next pass.
    if (tween_) {
        if (auto* j = juggler()) j->remove(tween_);
        spentFlight_ = std::move(tween_);
    }
    if (animation) animation->pause();
}

void Ball::pause() {
    if (tween_) tween_->pause();
    if (animation) animation->pause();
    paused = true;
}

void Ball::unpause() {
    if (tween_) tween_->resume();
    // The spin resumes in whatever state the ball is, so a restart of the match stops it again
    // after unpausing.
    if (animation) animation->play();
    paused = false;
}

void Ball::dropFlight() {
    if (!tween_) return;
    if (auto* j = juggler()) j->remove(tween_);
    tween_.reset();
}

void Ball::disposeMe() {
    // Runs from the match's release and again from the destructor; what is already gone is
    // skipped.
    dropFlight();
    if (animation) {
        removeChild(animation);
        if (auto* j = juggler()) j->remove(animation);
        animation.reset();
    }
    if (shadow_) {
        removeChild(shadow_);
        shadow_.reset();
    }
    player.reset();
}

}  // namespace training
