#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/display/Image.h"

namespace engine {

// An Image that steps through frames at a frame rate when a Juggler advances it. Loops by
// default; a clip that does not loop stops on its last frame and dispatches "complete".
class MovieClip : public Image, public Animatable {
  public:
    MovieClip(std::vector<TexturePtr> frames, float fps = 12);

    int numFrames() const { return static_cast<int>(frames_.size()); }
    int currentFrame() const { return current_; }
    void setCurrentFrame(int index);  // clamped; restarts that frame's time
    float fps() const { return fps_; }
    void setFps(float fps);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool isPlaying() const { return playing_; }

    void play();
    void pause();  // keeps the frame
    void stop();   // back to frame 0, not playing

    void advanceTime(double seconds) override;

  private:
    std::vector<TexturePtr> frames_;
    float fps_;
    int current_ = 0;
    double frameTime_ = 0;  // time spent on the current frame
    bool loop_ = true;
    bool playing_ = true;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace engine
