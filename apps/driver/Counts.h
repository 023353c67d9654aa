#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {
class Platform;
}

namespace driver {

// How much the running game holds, the dump's `counts`: what a long session must not pile
// up. Each figure is read from what owns it; nothing here keeps a count of its own.
struct Counts {
    std::size_t displayObjects = 0;  // the stage and everything under it
    std::size_t tweens = 0;          // what the juggler tree runs: tweens, delayed calls, clips
    std::size_t jugglers = 0;        // the game's jugglers: the root's and those under it
    std::size_t timers = 0;          // the platform's timers still set
    std::size_t listeners = 0;       // on the platform, the root, the stage tree
    std::size_t textures = 0;        // registered in the asset manager, atlases included
    std::size_t sounds = 0;          // playbacks on a channel now
    // Bytes the program has allocated and not freed, where the platform tells (glibc, and the
    // sanitizers' allocator); none elsewhere.
    std::optional<std::uint64_t> heapBytes;

    nlohmann::json toJson() const;
};

Counts countsOf(engine::Platform& platform);
std::optional<std::uint64_t> heapBytes();

}  // namespace driver
