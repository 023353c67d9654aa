#include <chrono>

#include "engine/render/GlTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::uploadQueued(UploadQueue& queue, double budgetMs, std::size_t partBytes) {
    if (!ready_) return;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    bool worked = false;
    while (const auto source = queue.front()) {
        const bool placed = !source->page.page.empty();
        // A page's storage is made in one call about as long as a frame on a software GL: it
        // is the only part of its frame.
        if (worked && placed && needsNewPage(*source)) break;
        const bool done = placed
                              ? uploadIntoPage(*source, partBytes)
                              : GlTexture::uploadPart(*source, owner_, maxTextureSize_, partBytes);
        worked = true;
        if (done) queue.pop();
        const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
        if (spent.count() >= budgetMs) break;
    }
}

}  // namespace engine
