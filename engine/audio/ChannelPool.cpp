/*
 * Gives each channel a slot and stamps it from one shared counter on every claim and release, so
 * the smallest stamp marks the longest idle free slot or the oldest playback. A claim starts out
 * marked as in its last pass; a caller with repetitions to go clears that through setLastPass().
 */
#include "engine/audio/ChannelPool.h"

#include <algorithm>

namespace engine {

ChannelPool::ChannelPool(int channels) : slots_(static_cast<std::size_t>(std::max(channels, 0))) {}

std::optional<ChannelPool::Claim> ChannelPool::claim() {
    std::optional<int> free, stealable;
    for (int i = 0; i < size(); ++i) {
        const Slot& s = slots_[i];
        std::optional<int>& best = busy(i) ? stealable : free;
        if (busy(i) && !s.lastPass) continue;
        // Strictly less keeps the lower index on a tie, so a new pool hands out channels 0, 1, 2
        // in order.
        if (!best || s.since < slots_[*best].since) best = i;
    }
    const std::optional<int> channel = free ? free : stealable;
    if (!channel) return std::nullopt;
    Slot& s = slots_[*channel];
    const Claim claim{*channel, nextHandle_++, s.handle};
    s = Slot{claim.handle, ++clock_, true};
    return claim;
}

void ChannelPool::release(int channel) {
    slots_[channel] = Slot{AudioBackend::NONE, ++clock_, true};
}

std::optional<int> ChannelPool::find(Handle handle) const {
    if (handle == AudioBackend::NONE) return std::nullopt;
    for (int i = 0; i < size(); ++i)
        if (slots_[i].handle == handle) return i;
    return std::nullopt;
}

int ChannelPool::busyCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) {
        return s.handle != AudioBackend::NONE;
    }));
}

}  // namespace engine
