/*
 * Replays a recorded match on the live figures and ball, by overwriting what they show and putting
 * it back afterwards. start() saves each object's picture, shows step 0 and listens for frames;
 * advance() then picks the next display step and show() applies it. finish() ends a replay that
 * ran out and calls done, while stop() ends it early without calling it; both restore the saved
 * pictures. saved_, clips_ and the recorded steps share one order, outer figures and then
 * defenders, with the ball last in the steps.
 */
#include "training/feedback/ReplayPlayer.h"

#include <algorithm>

#include "engine/display/MovieClip.h"
#include "engine/platform/Log.h"
#include "training/Assets.h"
#include "training/Main.h"
#include "training/ScreenScope.h"
#include "training/game/Ball.h"
#include "training/game/Player.h"
#include "training/settings/Settings.h"

namespace training {

ReplayPlayer::ReplayPlayer(PitchFigures& figures) : figures_(figures) {}

// The frame listener captures this, so it must be gone before the object is.
ReplayPlayer::~ReplayPlayer() {
    stop();
}

void ReplayPlayer::start(const ReplayBuffer& buffer, ScreenScope& scope,
                         std::function<void()> done) {
    // Ends a running replay first; otherwise the pictures saved below would be replay frames, and
    // the real ones would be lost.
    stop();
    // Steps are matched to figures by index alone, so a recording with another object count cannot
    // be played. done is still called, at once.
    if (buffer.size() == 0 || buffer.objects() != figures_.objects() ||
        Main::_instance == nullptr) {
        engine::Log::trace("replay: nothing recorded to play");
        if (done) done();
        return;
    }
    const auto& pitch = figures_.pitch();
    saved_.clear();
    clips_.assign(pitch.outPlayers.size() + pitch.inPlayers.size(), {});
    for (const auto* list : {&pitch.outPlayers, &pitch.inPlayers}) {
        for (const auto& p : *list) {
            Saved s{{p->x(), p->y()}, nullptr, {}, 1, p->visible(), false};
            if (p->animation_mc) {
                s.texture = p->animation_mc->texture();
                s.clipAt = {p->animation_mc->x(), p->animation_mc->y()};
                s.clipScaleX = p->animation_mc->scaleX();
            }
            if (p->circle) {
                // The rings mark the moment of the decision, not the play before it.
                s.circleVisible = p->circle->visible();
                p->circle->setVisible(false);
            }
            saved_.push_back(s);
        }
    }
    // The indicator is not recorded. Its offset from the user's figure is kept instead and applied
    // at each step: figure at x 200 and indicator at 212 give 12, so at x 150 it is drawn at 162.
    if (pitch.me && pitch.me->indicator) {
        indicatorOffset_ = engine::Point{pitch.me->indicator->x() - pitch.me->x(),
                                         pitch.me->indicator->y() - pitch.me->y()};
    }
    if (pitch.ball) {
        ballSaved_ = {{pitch.ball->x(), pitch.ball->y()}, nullptr, {}, 1, pitch.ball->visible()};
        if (pitch.ball->animation) ballSaved_.texture = pitch.ball->animation->texture();
        ballFrames_ = Assets::getTexturesByName("football");
    }
    // Kept as a pointer, not copied: the buffer must outlive the replay and stay unchanged while
    // it runs.
    buffer_ = &buffer;
    done_ = std::move(done);
    step_ = 0;
    still_ = Settings::reducedMotion();
    held_ = 0;
    stillShown_ = 0;
    // The first step shows at once, which is why advance() increments before it shows.
    show(0);
    listener_ =
        scope.listen(*Main::_instance, Main::ENTER_FRAME, [this](engine::Event&) { advance(); });
}

// Runs once per frame. A full buffer of 240 steps gives 480 display steps: start() shows 0, the
// next 479 calls show 1 to 479, and the one after finishes.
void ReplayPlayer::advance() {
    if (!running()) return;
    if (still_) {
        // Four moments spread over the replay, first to last, each held a second.
        if (++held_ < STILL_HOLD_STEPS) return;
        held_ = 0;
        if (++stillShown_ >= STILL_FRAMES) {
            finish();
            return;
        }
        const std::size_t last = buffer_->halfSpeedSteps() - 1;
        // Multiplies before dividing to spread the stills evenly and land on the last step. With
        // 480 display steps and four stills, these are steps 0, 159, 319 and 479.
        step_ = last * stillShown_ / (STILL_FRAMES - 1);
        show(step_);
        return;
    }
    if (++step_ >= buffer_->halfSpeedSteps()) {
        finish();
        return;
    }
    show(step_);
}

// Fetches a clip's frames on first use and keeps them until stop(), so later steps only look them
// up. The index is clamped: 12 in a clip of 8 frames gives the last, 7. Null means the clip has no
// frames, and the figure then keeps the picture it has.
const engine::TexturePtr* ReplayPlayer::frame(std::size_t figure, int clip, int index) {
    auto& clips = clips_[figure];
    auto it = clips.find(clip);
    if (it == clips.end()) {
        const auto& pitch = figures_.pitch();
        const std::size_t outs = pitch.outPlayers.size();
        Player& p = figure < outs ? *pitch.outPlayers[figure] : *pitch.inPlayers[figure - outs];
        it = clips.emplace(clip, p.framesOfClip(clip)).first;
    }
    const auto& frames = it->second;
    if (frames.empty()) return nullptr;
    return &frames[static_cast<std::size_t>(
        std::clamp(index, 0, static_cast<int>(frames.size()) - 1))];
}

void ReplayPlayer::show(std::size_t k) {
    const std::span<ReplayObject> out(shown_.data(), buffer_->objects());
    buffer_->halfSpeedStep(k, out);
    const auto& pitch = figures_.pitch();
    std::size_t i = 0;
    for (const auto* list : {&pitch.outPlayers, &pitch.inPlayers}) {
        for (const auto& p : *list) {
            const ReplayObject& o = out[i];
            p->setPosition(o.x, o.y);
            p->setVisible(o.visible);
            if (p->animation_mc) {
                if (const auto* texture = frame(i, o.clip, o.frame)) {
                    p->animation_mc->setTexture(*texture);
                    // The remainder by the number of directions takes the direction out of the
                    // clip number; with 8 directions, clip 19 gives 3.
                    p->placeClip(*p->animation_mc,
                                 o.clip % static_cast<int>(Player::dir_to_ani_map.size()));
                }
            }
            ++i;
        }
    }
    // Comes after the loop, because it follows the position the user's figure was just given.
    if (indicatorOffset_ && pitch.me->indicator) {
        pitch.me->indicator->setPosition(pitch.me->x() + indicatorOffset_->x,
                                         pitch.me->y() + indicatorOffset_->y);
    }
    if (pitch.ball) {
        // i has passed all the figures by now and stands at the ball's entry.
        const ReplayObject& o = out[i];
        pitch.ball->setPosition(o.x, o.y);
        pitch.ball->setVisible(o.visible);
        if (pitch.ball->animation && !ballFrames_.empty()) {
            const int f = std::clamp<int>(o.frame, 0, static_cast<int>(ballFrames_.size()) - 1);
            pitch.ball->animation->setTexture(ballFrames_[static_cast<std::size_t>(f)]);
        }
    }
}

void ReplayPlayer::finish() {
    // Taken out before stop(), which clears done_, and called last, when the figures are restored
    // and the player is idle. The callback may therefore start another replay.
    auto done = std::move(done_);
    stop();
    if (done) done();
}

// Does nothing when no replay runs, so the destructor, start() and a restart can all call it
// freely.
void ReplayPlayer::stop() {
    if (!running()) return;
    // Main can already be gone at shutdown, and then there is nothing to remove the listener from.
    if (listener_ != 0 && Main::_instance != nullptr)
        Main::_instance->removeEventListener(listener_);
    listener_ = 0;
    restore();
    buffer_ = nullptr;
    done_ = nullptr;
    clips_.clear();
    ballFrames_.clear();
}

void ReplayPlayer::restore() {
    const auto& pitch = figures_.pitch();
    std::size_t i = 0;
    for (const auto* list : {&pitch.outPlayers, &pitch.inPlayers}) {
        for (const auto& p : *list) {
            // Guards against more figures than were saved.
            if (i >= saved_.size()) return;
            const Saved& s = saved_[i++];
            p->setPosition(s.at.x, s.at.y);
            p->setVisible(s.visible);
            if (p->animation_mc) {
                p->animation_mc->setTexture(s.texture);
                // The clip's own offset and scale go back along with the texture, since placeClip
                // may have changed them to suit a replayed direction.
                p->animation_mc->setPosition(s.clipAt.x, s.clipAt.y);
                p->animation_mc->setScaleX(s.clipScaleX);
            }
            if (p->circle) p->circle->setVisible(s.circleVisible);
        }
    }
    if (indicatorOffset_ && pitch.me->indicator) {
        pitch.me->indicator->setPosition(pitch.me->x() + indicatorOffset_->x,
                                         pitch.me->y() + indicatorOffset_->y);
    }
    // Cleared so that a later replay without an indicator does not pick up this offset.
    indicatorOffset_.reset();
    if (pitch.ball) {
        pitch.ball->setPosition(ballSaved_.at.x, ballSaved_.at.y);
        pitch.ball->setVisible(ballSaved_.visible);
        if (pitch.ball->animation) pitch.ball->animation->setTexture(ballSaved_.texture);
    }
}

}  // namespace training
