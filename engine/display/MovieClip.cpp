#include "engine/display/MovieClip.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr float kDefaultFps = 12;
// Steps of the game clock add up with rounding error; a frame ends within this of its time.
constexpr double kTimeEpsilon = 1e-9;

bool validFps(float fps) {
    return std::isfinite(fps) && fps > 0;
}

}  // namespace

MovieClip::MovieClip(std::vector<TexturePtr> frames, float fps)
    : Image(frames.empty() ? nullptr : frames.front()),
      frames_(std::move(frames)),
      fps_(validFps(fps) ? fps : kDefaultFps) {
    if (frames_.empty()) Log::trace("MovieClip: created without frames; it shows nothing");
    if (!validFps(fps)) {
        ENGINE_MISUSE("MovieClip: frame rate " + std::to_string(fps) +
                      " is not positive; using 12");
    }
}

void MovieClip::setCurrentFrame(int index) {
    if (frames_.empty()) return;
    current_ = std::clamp(index, 0, numFrames() - 1);
    frameTime_ = 0;
    setTexture(frames_[current_]);
}

void MovieClip::setFps(float fps) {
    if (!validFps(fps)) {
        ENGINE_MISUSE("MovieClip: ignoring frame rate " + std::to_string(fps));
        return;
    }
    fps_ = fps;
}

void MovieClip::play() {
    // A clip that has played to its end starts over.
    if (!loop_ && current_ == numFrames() - 1 && frameTime_ + kTimeEpsilon >= 1.0 / fps_) {
        setCurrentFrame(0);
    }
    playing_ = true;
}

void MovieClip::pause() {
    playing_ = false;
}

void MovieClip::stop() {
    playing_ = false;
    setCurrentFrame(0);
}

void MovieClip::advanceTime(double seconds) {
    if (!playing_ || frames_.empty() || !(seconds > 0)) return;
    const double frameDuration = 1.0 / fps_;
    const int last = numFrames() - 1;
    const int before = current_;
    frameTime_ += seconds;
    // Whole turns of a looping clip end where they began.
    const double cycle = frameDuration * numFrames();
    if (loop_ && frameTime_ > 2 * cycle) frameTime_ = std::fmod(frameTime_, cycle);
    bool completed = false;
    while (frameTime_ + kTimeEpsilon >= frameDuration) {
        if (current_ < last) {
            frameTime_ -= frameDuration;
            ++current_;
        } else if (loop_) {
            frameTime_ -= frameDuration;
            current_ = 0;
        } else {
            frameTime_ = frameDuration;
            playing_ = false;
            completed = true;
            break;
        }
    }
    if (current_ != before) setTexture(frames_[current_]);
    // Last: a listener may release the clip.
    if (completed) dispatchEventWith("complete");
}

}  // namespace engine
