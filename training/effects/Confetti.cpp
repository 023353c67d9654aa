#include "training/effects/Confetti.h"

#include <algorithm>

#include "engine/anim/Juggler.h"
#include "engine/anim/Parallel.h"
#include "engine/display/MovieClip.h"
#include "engine/platform/Log.h"
#include "training/Main.h"
#include "training/Utils.h"

namespace training {

namespace {

constexpr float kPaperFps = 30;
constexpr float kStartAlpha = 0.999f;

template <class List>
std::size_t drawIndex(const List& list) {
    return static_cast<std::size_t>(Utils::randRange(0, static_cast<double>(list.size()) - 1));
}

}  // namespace

Confetti::Confetti(unsigned bw, unsigned bh, std::vector<double> scales, unsigned unit,
                   ScreenScope* owner)
    : bw(bw),
      bh(bh),
      unit(unit),
      scales(scales.empty() ? std::vector<double>{1} : scales),
      scope_(owner) {}

Confetti::~Confetti() {
    disposeMe();
}

void Confetti::setup(engine::TexturePtr, engine::TextureAtlasPtr atlas) {
    atlas_ = std::move(atlas);
    reportedStyles_ = 0;
    for (int style = 0; style < NUM_STYLES; ++style) {
        frames_[style] = atlas_ ? atlas_->getTextures("paper" + std::to_string(style))
                                : std::vector<engine::TexturePtr>{};
    }
    if (!atlas_) engine::Log::warning("Confetti: no paper atlas; the confetti stays empty");
}

void Confetti::start() {
    if (running()) return;
    timer_ = scope_.setInterval([this] { tick(); }, interval);
}

void Confetti::stop() {
    scope_.clear(timer_);
}

void Confetti::disposeMe() {
    scope_.end();
    timer_ = engine::Timers::kNone;
    for (const auto& f : falling_) removeChild(f.paper);
    falling_.clear();
}

void Confetti::showStill(std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) {
        const auto& frames = frames_[static_cast<std::size_t>(ids[drawIndex(ids)])];
        if (frames.empty()) continue;
        const double scale = scales[drawIndex(scales)];
        auto clip = std::make_shared<engine::MovieClip>(frames, kPaperFps);
        clip->setCurrentFrame(static_cast<int>(drawIndex(frames)));
        auto paper = std::make_shared<Paper>(clip, scale);
        paper->setPosition(static_cast<float>((Utils::random() - 0.5) * bw),
                           static_cast<float>(Utils::random() * bh) + START_Y);
        paper->setRotation(static_cast<float>(Utils::random() * 2 * 3.14159265358979));
        addChild(paper);
        falling_.push_back({paper, nullptr});
    }
}

void Confetti::tick() {
    for (unsigned n = 0; n < unit; ++n) {
        const int style = ids[drawIndex(ids)];
        const double scale = scales[drawIndex(scales)];
        dropPaper(style, scale);
    }
}

void Confetti::dropPaper(int style, double scale) {
    const auto& frames = frames_[style];
    if (frames.empty()) {
        if (atlas_ && (reportedStyles_ & (1u << style)) == 0) {
            reportedStyles_ |= 1u << style;
            engine::Log::warning("Confetti: the atlas has no frames \"paper" +
                                 std::to_string(style) + "\"; those papers are left out");
        }
        return;
    }
    auto paper =
        std::make_shared<Paper>(std::make_shared<engine::MovieClip>(frames, kPaperFps), scale);
    fall(paper);
    paper->add(scope_.juggler());
}

void Confetti::fall(const PaperPtr& paper) {
    paper->setPosition(static_cast<float>((Utils::random() - 0.5) * bw), START_Y);
    const double startDegrees = Utils::random() * 360;
    const double turn = Utils::random() < 0.5 ? -360 : 360;
    paper->setRotation(static_cast<float>(startDegrees * Utils::degreesToRad));
    // The engine keeps rotations within half a turn each way; the end counts from the
    // stored start, so every paper turns exactly once.
    const float endRotation = paper->rotation() + static_cast<float>(turn * Utils::degreesToRad);
    addChild(paper);
    paper->setAlpha(kStartAlpha);

    auto drop = std::make_shared<engine::Tween>(paper, duration, &engine::Transitions::sineIn);
    drop->animate(engine::Tween::Prop::Y, static_cast<float>(bh) + START_Y);
    auto fade = std::make_shared<engine::Tween>(paper, time, &engine::Transitions::linear);
    fade->fadeTo(0).setDelay(7 * time);
    auto spin = std::make_shared<engine::Tween>(paper, duration, &engine::Transitions::quadOut);
    spin->rotateTo(endRotation);

    auto group = std::make_shared<engine::Parallel>();
    group->add(drop).add(fade).add(spin);
    auto timeline = std::make_shared<engine::Serial>();
    timeline->add(group).addCall([this, raw = paper.get()] { land(raw); });
    falling_.push_back({paper, timeline});
    scope_.juggler().add(timeline);
}

void Confetti::land(const Paper* paper) {
    const auto it = std::find_if(falling_.begin(), falling_.end(),
                                 [paper](const Fall& f) { return f.paper.get() == paper; });
    if (it == falling_.end()) return;
    // The timeline calling us is held by the juggler for the rest of this step.
    const Fall landed = *it;
    falling_.erase(it);
    landed.paper->remove(scope_.juggler());
    removeChild(landed.paper);
}

}  // namespace training
