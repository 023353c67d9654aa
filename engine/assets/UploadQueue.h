#pragma once

#include <cstddef>
#include <deque>
#include <memory>

#include "engine/assets/Texture.h"

namespace engine {

// Textures waiting for the GPU, oldest first: an asset manager adds each image it loads, and
// the shell's renderer uploads a part at the start of each frame (Renderer::uploadQueued), so
// a texture is on the GPU before the frame that first draws it. A texture dropped before its
// turn is skipped, not kept alive.
class UploadQueue {
  public:
    void add(const std::shared_ptr<TextureSource>& source);
    // The oldest texture still alive (dropped ones are skipped); none when the queue is empty.
    std::shared_ptr<TextureSource> front();
    // Takes the oldest off the queue.
    void pop();
    bool empty() const { return sources_.empty(); }
    std::size_t size() const { return sources_.size(); }
    // Whether a texture still waits here (its upload not finished).
    bool holds(const TextureSource& source) const;

    // Set by a shell that drains the queue before every frame it draws: a loading batch then
    // ends only once its textures have left the queue, so the screen it was loaded for never
    // shows one that is not wholly on the GPU. Off (the default) where frames are drawn only
    // on request (the headless driver): nothing waits for the GPU.
    void setDrainedEveryFrame(bool on) { drainedEveryFrame_ = on; }
    bool drainedEveryFrame() const { return drainedEveryFrame_; }
    // Such a shell runs in real time, so a loading step never waits for an image still being
    // decoded: it takes what is ready and the rest on later steps, the loading indicator
    // turning meanwhile. Where frames come on request (the headless driver) a step waits, so
    // a batch takes the same steps however fast the machine decodes.
    bool stepsWaitForDecoding() const { return !drainedEveryFrame_; }

  private:
    std::deque<std::weak_ptr<TextureSource>> sources_;
    bool drainedEveryFrame_ = false;
};

}  // namespace engine
