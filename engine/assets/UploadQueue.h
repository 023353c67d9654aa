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

  private:
    std::deque<std::weak_ptr<TextureSource>> sources_;
};

}  // namespace engine
