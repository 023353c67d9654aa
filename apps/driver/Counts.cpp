/*
 * Takes a snapshot of how much the running game holds. countsOf walks the display tree from the
 * stage, then asks the platform, its juggler and timers, the root and the asset manager for their
 * own totals, and toJson turns the result into the dump's object. The preprocessor block picks one
 * source for heapBytes when compiling, the sanitizer's allocator ahead of glibc's; with neither,
 * the figure is null in the JSON.
 */
#include "apps/driver/Counts.h"

#include <cstddef>

#include "engine/anim/Juggler.h"
#include "engine/anim/Timers.h"
#include "engine/audio/AudioBackend.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/platform/Platform.h"
#include "training/Assets.h"
#include "training/Main.h"

#if defined(__SANITIZE_ADDRESS__)
#define TAMSINOR_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAMSINOR_HEAP_FROM_SANITIZER 1
#endif
#endif
#if defined(TAMSINOR_HEAP_FROM_SANITIZER)
// The sanitizers' allocator interface (GCC ships the function, not its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
#include <malloc.h>
#define TAMSINOR_HEAP_FROM_GLIBC 1
#endif

namespace driver {

namespace {

// Goes depth first and counts the object itself, so a sprite with two childless children adds 3.
// Anything that is not a Sprite is a leaf here.
void walk(const engine::DisplayObject& object, Counts& c) {
    ++c.displayObjects;
    c.listeners += object.numEventListeners();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&object)) {
        for (const auto& child : sprite->children()) walk(*child, c);
    }
}

}  // namespace

std::optional<std::uint64_t> heapBytes() {
#if defined(TAMSINOR_HEAP_FROM_SANITIZER)
    // The sanitizer's allocator serves every allocation; glibc's sees none of them.
    return static_cast<std::uint64_t>(__sanitizer_get_current_allocated_bytes());
#elif defined(TAMSINOR_HEAP_FROM_GLIBC)
    // Large blocks that malloc maps separately appear in hblkhd and not in uordblks, so the bytes
    // in use are the sum of the two.
    const auto info = mallinfo2();
    return static_cast<std::uint64_t>(info.uordblks + info.hblkhd);
#else
    return std::nullopt;
#endif
}

Counts countsOf(engine::Platform& platform) {
    Counts c;
    walk(platform.stage(), c);
    c.listeners += platform.numEventListeners();
    c.tweens = platform.juggler().treeSize();
    c.jugglers = platform.juggler().numNestedJugglers();
    if (const auto* main = training::Main::_instance) {
        c.listeners += main->numEventListeners();
        // The root's juggler runs from the platform's through a step of its own.
        c.tweens += main->juggler().treeSize();
        // The 1 is the root's own juggler: with two nested under it, this adds 3.
        c.jugglers += 1 + main->juggler().numNestedJugglers();
    }
    c.timers = platform.timers().size();
    if (const auto& assets = training::Assets::manager) {
        c.textures = assets->numTextures() + assets->numTextureAtlases();
    }
    c.sounds = static_cast<std::size_t>(platform.audio().playingCount());
    c.heapBytes = heapBytes();
    return c;
}

nlohmann::json Counts::toJson() const {
    return {{"displayObjects", displayObjects},
            {"tweens", tweens},
            {"jugglers", jugglers},
            {"timers", timers},
            {"listeners", listeners},
            {"textures", textures},
            {"sounds", sounds},
            {"heapBytes", heapBytes ? nlohmann::json(*heapBytes) : nlohmann::json(nullptr)}};
}

}  // namespace driver
