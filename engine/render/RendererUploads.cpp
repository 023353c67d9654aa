#include <chrono>

#include "engine/render/GlTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// A part small enough that a frame can stop close to its budget (about a millisecond of
// llvmpipe's upload).
constexpr std::size_t kPartBytes = 512 * 1024;

}  // namespace

void Renderer::uploadQueued(UploadQueue& queue, double budgetMs) {
    if (!ready_) return;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    while (const auto source = queue.front()) {
        if (!source->page.page.empty()) {
            // A sheet of a shared page goes into its place in one piece.
            pageTextureOf(*source);
            queue.pop();
        } else if (GlTexture::uploadPart(*source, owner_, maxTextureSize_, kPartBytes)) {
            queue.pop();
        }
        const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
        if (spent.count() >= budgetMs) break;
    }
}

}  // namespace engine
