#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The fixed set of channels a backend mixes, and which playback holds each. Hands out
// handles (never reused) and decides which channel a new playback gets.
class ChannelPool {
  public:
    using Handle = AudioBackend::Handle;

    explicit ChannelPool(int channels);

    struct Claim {
        int channel = 0;
        Handle handle = AudioBackend::NONE;   // of the new playback
        Handle evicted = AudioBackend::NONE;  // the playback that had to give the channel up
    };
    // A free channel (the one idle longest), else the channel of the oldest playback in its
    // last pass; none when every playback still has repetitions to go.
    std::optional<Claim> claim();
    void release(int channel);

    // Channel of a playback that still holds one, or none.
    std::optional<int> find(Handle handle) const;
    Handle holder(int channel) const { return slots_[channel].handle; }
    bool busy(int channel) const { return slots_[channel].handle != AudioBackend::NONE; }
    // A playback with no repetitions left may lose its channel to a newer one.
    void setLastPass(int channel, bool lastPass) { slots_[channel].lastPass = lastPass; }
    int size() const { return static_cast<int>(slots_.size()); }
    int busyCount() const;

  private:
    struct Slot {
        Handle handle = AudioBackend::NONE;
        std::uint64_t since = 0;  // claim or release order: age of the playback or of the idleness
        bool lastPass = true;
    };
    std::vector<Slot> slots_;
    Handle nextHandle_ = 1;
    std::uint64_t clock_ = 0;
};

}  // namespace engine
