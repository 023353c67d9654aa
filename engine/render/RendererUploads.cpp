#include <chrono>

#include "engine/render/GlTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// A part small enough that a frame can stop close to its budget (well under a millisecond of
// llvmpipe's upload into storage it has made).
constexpr std::size_t kPartBytes = 512 * 1024;

}  // namespace

void Renderer::uploadQueued(UploadQueue& queue, double budgetMs) {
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
                              ? uploadIntoPage(*source, kPartBytes)
                              : GlTexture::uploadPart(*source, owner_, maxTextureSize_, kPartBytes);
        worked = true;
        if (done) queue.pop();
        const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
        if (spent.count() >= budgetMs) break;
    }
}

}  // namespace engine
