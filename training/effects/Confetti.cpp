#include "training/effects/Confetti.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Painter.h"
#include "engine/platform/Log.h"
#include "training/Utils.h"

namespace training {

namespace {

// As the engine's tweens and clips: steps of 1/60 s do not add up exactly.
constexpr double kTimeEpsilon = 1e-9;
constexpr double kFadeDelay = 7 * Confetti::time;

template <class List>
std::size_t drawIndex(const List& list) {
    // Both ends of the range can be drawn, hence size - 1; the list must not be empty.
    return static_cast<std::size_t>(Utils::randRange(0, static_cast<double>(list.size()) - 1));
}

// A tween's time within [0, length], snapped to the end within a hair of it.
double tweenTime(double t, double length) {
    if (t > length - kTimeEpsilon) return length;
    return std::max(t, 0.0);
}

float between(float from, float to, double eased) {
    return static_cast<float>(from + (to - from) * eased);
}

}  // namespace

Confetti::Confetti(unsigned bw, unsigned bh, std::vector<double> scales, unsigned unit,
                   ScreenScope* owner)
    : bw(bw),
      bh(bh),
      unit(unit),
      scales(scales.empty() ? std::vector<double>{1} : scales),
      scope_(owner),
      motion_(std::make_shared<Motion>(*this)),
      // A full shower: the papers of every drop within one fall, and one drop more.
      pool_(static_cast<std::size_t>(unit) *
            static_cast<std::size_t>(duration * 1000 / interval + 2)) {
    setTouchable(false);
}

Confetti::~Confetti() {
    disposeMe();
}

void Confetti::setup(engine::TexturePtr, engine::TextureAtlasPtr atlas) {
    atlas_ = std::move(atlas);
    // A new atlas gets its own warnings for missing styles.
    reportedStyles_ = 0;
    for (int style = 0; style < NUM_STYLES; ++style) {
        frames_[style] = atlas_ ? atlas_->getTextures("paper" + std::to_string(style))
                                : std::vector<engine::TexturePtr>{};
    }
    if (!atlas_) engine::Log::warning("Confetti: no paper atlas; the confetti stays empty");
}

void Confetti::start() {
    if (still_) {
        still_ = false;
        setMoving(count_ > 0);
    }
    if (running()) return;
    timer_ = scope_.setInterval([this] { tick(); }, interval);
}

void Confetti::stop() {
    scope_.clear(timer_);
}

void Confetti::disposeMe() {
    scope_.end();
    timer_ = engine::Timers::kNone;
    moving_ = false;
    still_ = false;
    head_ = count_ = 0;
}

void Confetti::showStill(double seconds) {
    disposeMe();
    still_ = true;
    // Drops every interval and the falls between them, as the timer and the juggler would.
    const double gap = interval / 1000;
    double shown = 0;
    for (double next = gap; next <= seconds + kTimeEpsilon; next += gap) {
        advance(next - shown);
        shown = next;
        tick();
    }
    advance(seconds - shown);
}

const Paper& Confetti::paper(std::size_t place) const {
    return pool_[(head_ + std::min(place, count_ > 0 ? count_ - 1 : 0)) % pool_.size()];
}

const engine::Texture* Confetti::textureOf(const Paper& paper) const {
    const auto& frames = frames_[static_cast<std::size_t>(paper.style)];
    if (frames.empty()) return nullptr;
    return frames[static_cast<std::size_t>(paper.frame)].get();
}

int Confetti::numFrames(int style) const {
    if (style < 0 || style >= NUM_STYLES) return 0;
    return static_cast<int>(frames_[static_cast<std::size_t>(style)].size());
}

void Confetti::setMoving(bool moving) {
    if (still_) moving = false;
    if (moving == moving_) return;
    moving_ = moving;
    if (moving)
        scope_.juggler().add(motion_);
    else
        scope_.juggler().remove(motion_);
}

void Confetti::tick() {
    for (unsigned n = 0; n < unit; ++n) {
        const int style = ids[drawIndex(ids)];
        const double scale = scales[drawIndex(scales)];
        dropPaper(style, scale);
    }
}

void Confetti::dropPaper(int style, double scale) {
    const auto& frames = frames_[static_cast<std::size_t>(style)];
    if (frames.empty()) {
        if (atlas_ && (reportedStyles_ & (1u << style)) == 0) {
            reportedStyles_ |= 1u << style;
            engine::Log::warning("Confetti: the atlas has no frames \"paper" +
                                 std::to_string(style) + "\"; those papers are left out");
        }
        return;
    }
    if (count_ == pool_.size()) {  // more units than the pool was made for: grow, once
        std::vector<Paper> grown(pool_.size() * 2 + 1);
        for (std::size_t i = 0; i < count_; ++i) grown[i] = slot(i);
        pool_ = std::move(grown);
        head_ = 0;
    }
    Paper& p = slot(count_);
    p = Paper{};
    p.style = style;
    p.scale = static_cast<float>(scale);
    // The random draws in the order the shower has always made them: start frame, place, turn.
    p.frame = std::clamp(static_cast<int>(Utils::randRange(0, Paper::FIRST_FRAMES - 1)), 0,
                         static_cast<int>(frames.size()) - 1);
    p.x = static_cast<float>((Utils::random() - 0.5) * bw);
    p.startY = p.y = START_Y;
    p.endY = static_cast<float>(bh) + START_Y;
    const double startDegrees = Utils::random() * 360;
    const double turn = Utils::random() < 0.5 ? -360 : 360;
    // Kept within half a turn each way, as a display object's rotation; the end counts from
    // there, so every paper turns exactly once.
    p.startRotation = p.rotation = std::remainder(
        static_cast<float>(startDegrees * Utils::degreesToRad), 2 * std::numbers::pi_v<float>);
    p.endRotation = p.startRotation + static_cast<float>(turn * Utils::degreesToRad);
    p.alpha = START_ALPHA;
    ++count_;
    setMoving(true);
}

void Confetti::move(Paper& p, double seconds) const {
    p.age += seconds;
    const double t = tweenTime(p.age, duration);
    p.y = between(p.startY, p.endY, engine::Transitions::sineIn(t / duration));
    p.rotation =
        between(p.startRotation, p.endRotation, engine::Transitions::quadOut(t / duration));
    if (p.age - kFadeDelay > 0) {
        const double f = tweenTime(p.age - kFadeDelay, time);
        p.alpha = between(START_ALPHA, 0, engine::Transitions::linear(f / time));
    }
    // The paper's looping animation.
    const int frames = numFrames(p.style);
    if (frames <= 0) return;
    const double frameDuration = 1.0 / PAPER_FPS;
    p.frameTime += seconds;
    const double cycle = frameDuration * frames;
    if (p.frameTime > 2 * cycle) p.frameTime = std::fmod(p.frameTime, cycle);
    while (p.frameTime + kTimeEpsilon >= frameDuration) {
        p.frameTime -= frameDuration;
        p.frame = p.frame + 1 < frames ? p.frame + 1 : 0;
    }
}

void Confetti::advance(double seconds) {
    if (!(seconds > 0)) return;
    for (std::size_t i = 0; i < count_; ++i) move(slot(i), seconds);
    // The oldest land first: a fall is over once its time is up.
    while (count_ > 0 && slot(0).age > duration - kTimeEpsilon) {
        head_ = (head_ + 1) % pool_.size();
        --count_;
    }
    if (count_ == 0) setMoving(false);
}

engine::Matrix Confetti::paperMatrix(const Paper& p) const {
    // The frame at (-ORIGIN, -ORIGIN), scaled, turned about the paper's origin, placed.
    const engine::Matrix frame{
        p.scale, 0, 0, p.scale, -Paper::ORIGIN * p.scale, -Paper::ORIGIN * p.scale};
    if (p.rotation == 0) return frame.then({1, 0, 0, 1, p.x, p.y});
    const float cos = std::cos(p.rotation), sin = std::sin(p.rotation);
    return frame.then({cos, sin, -sin, cos, p.x, p.y});
}

namespace {

// A frame's box in its own space: a trimmed frame sits at (-frame.x, -frame.y).
engine::Rectangle frameBox(const engine::Texture& texture) {
    const auto& frame = texture.frame();
    return {frame ? -frame->x : 0, frame ? -frame->y : 0, texture.nativeWidth(),
            texture.nativeHeight()};
}

}  // namespace

engine::Rectangle Confetti::getBounds(const engine::DisplayObject* targetSpace) const {
    const engine::Matrix toTarget = getTransformationMatrix(targetSpace);
    std::optional<engine::Rectangle> bounds;
    for (std::size_t i = 0; i < count_; ++i) {
        const Paper& p = pool_[(head_ + i) % pool_.size()];
        const engine::Texture* texture = textureOf(p);
        if (texture == nullptr) continue;
        const auto box =
            engine::transformedBounds(paperMatrix(p).then(toTarget), frameBox(*texture));
        bounds = bounds ? engine::united(*bounds, box) : box;
    }
    if (bounds) return *bounds;
    const engine::Point origin = toTarget.transform({0, 0});
    return {origin.x, origin.y, 0, 0};
}

void Confetti::render(engine::Painter& painter, const engine::Matrix& toStage, float alpha,
                      engine::BlendMode inherited) const {
    const auto state = renderState(alpha, inherited);
    if (!state) return;
    // Every paper's quad into one list, handed over in runs of one sheet (all of them, as the
    // atlas is delivered): the shower is one batch.
    if (quads_.size() < count_ * 4) quads_.resize(pool_.size() * 4);
    std::size_t n = 0;
    const engine::Texture* runTexture = nullptr;
    const auto handOver = [&] {
        if (n > 0) painter.drawQuads(quads_.data(), static_cast<int>(n), runTexture, state->mode);
        n = 0;
    };
    std::uint32_t color = 0;
    float colorAlpha = -1;
    for (std::size_t i = 0; i < count_; ++i) {
        const Paper& p = pool_[(head_ + i) % pool_.size()];
        const engine::Texture* texture = textureOf(p);
        const float a = state->alpha * p.alpha;
        if (texture == nullptr || !(a > 0)) continue;
        if (runTexture != nullptr && texture->source() != runTexture->source()) handOver();
        if (n == 0) runTexture = texture;
        if (a != colorAlpha) {  // most papers share the opacity of the start of their fall
            colorAlpha = a;
            color = engine::premultipliedColor(0xffffff, a);
        }
        const engine::Matrix m = paperMatrix(p).then(toStage);
        const engine::Rectangle box = frameBox(*texture);
        engine::Vertex* v = &quads_[n * 4];
        const float l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
        for (int corner = 0; corner < 4; ++corner) {
            const float x = corner & 1 ? r : l, y = corner & 2 ? b : t;
            const engine::Point uv = texture->uv(corner);
            v[corner] = {m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty, uv.x, uv.y, color};
        }
        ++n;
    }
    handOver();
}

}  // namespace training
