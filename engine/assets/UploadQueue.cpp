/*
 * Holds weak references in arrival order. Expired ones leave only when front() meets them at the
 * head or pop() removes them, so empty() and size() may still count dropped textures.
 */
#include "engine/assets/UploadQueue.h"

namespace engine {

void UploadQueue::add(const std::shared_ptr<TextureSource>& source) {
    if (source) sources_.push_back(source);
}

std::shared_ptr<TextureSource> UploadQueue::front() {
    while (!sources_.empty()) {
        if (auto source = sources_.front().lock()) return source;
        sources_.pop_front();
    }
    return nullptr;
}

bool UploadQueue::holds(const TextureSource& source) const {
    for (const auto& queued : sources_)
        if (queued.lock().get() == &source) return true;
    return false;
}

void UploadQueue::pop() {
    if (!sources_.empty()) sources_.pop_front();
}

}  // namespace engine
