#pragma once

// Plays the recorded last seconds of a match again at half speed on the match's own figures
// and ball, one display step per logic step, then puts every picture back as it was. It sets
// only what is drawn (places, frames, facing, the user's marker); no rule of the match runs,
// nothing is scored, sent or saved.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/display/Geometry.h"
#include "engine/events/EventDispatcher.h"
#include "training/feedback/PitchFigures.h"
#include "training/feedback/ReplayBuffer.h"

namespace training {

class ScreenScope;

class ReplayPlayer {
  public:
    // With reduced motion: the replay as this many still pictures, each held this long.
    static constexpr std::size_t STILL_FRAMES = 4;
    static constexpr std::size_t STILL_HOLD_STEPS = 60;

    explicit ReplayPlayer(PitchFigures& figures);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Shows the first display step now and one more each step of the root; after the last,
    // puts the pictures back and calls `done`. A buffer with no step calls `done` at once.
    void start(const ReplayBuffer& buffer, ScreenScope& scope, std::function<void()> done);
    // Puts the pictures back at once, without calling `done` (the match restarts or goes).
    void stop();

    bool running() const { return buffer_ != nullptr; }
    // The display step shown, 0 to the buffer's halfSpeedSteps() - 1.
    std::size_t step() const { return step_; }
    // The replay is shown as still pictures (reduced motion).
    bool still() const { return still_; }

  private:
    // What the replay changes on a figure, to put back.
    struct Saved {
        engine::Point at;
        engine::TexturePtr texture;
        engine::Point clipAt;
        float clipScaleX = 1;
        bool visible = true;
        bool circleVisible = false;
    };

    void advance();
    void show(std::size_t k);
    void finish();
    void restore();
    const engine::TexturePtr* frame(std::size_t figure, int clip, int frame);

    PitchFigures& figures_;
    const ReplayBuffer* buffer_ = nullptr;
    std::function<void()> done_;
    std::size_t step_ = 0;
    bool still_ = false;
    std::size_t held_ = 0, stillShown_ = 0;
    engine::ListenerId listener_ = 0;
    std::vector<Saved> saved_;
    Saved ballSaved_;
    std::optional<engine::Point> indicatorOffset_;
    std::array<ReplayObject, ReplayBuffer::MAX_OBJECTS> shown_{};
    // The pictures of each clip a figure showed, fetched once per replay.
    std::vector<std::map<int, std::vector<engine::TexturePtr>>> clips_;
    std::vector<engine::TexturePtr> ballFrames_;
};

}  // namespace training
