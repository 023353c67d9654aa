/*
 * Keeps the latest STEPS steps of play in a ring of fixed size and gives them back at half speed.
 * Steps lie one after another in a single array, objects_ entries each; once it is full, a new
 * step replaces the oldest. Playback gets a recorded step for an even index and a blend of two
 * neighbours for an odd one.
 */
#include "training/feedback/ReplayBuffer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"

namespace training {

namespace {

ReplayObject between(const ReplayObject& now, const ReplayObject& next) {
    ReplayObject o = now;
    if (!now.visible || !next.visible) return o;
    const float dx = next.x - now.x, dy = next.y - now.y;
    // A move longer than JUMP is not smoothed, so the object holds its place for the half step
    // instead of gliding across the pitch.
    if (std::hypot(dx, dy) > ReplayBuffer::JUMP) return o;
    // Only the place is halved: x 10 and 14 give 12, while clip, frame and mirroring stay those of
    // the earlier step.
    o.x = now.x + dx / 2;
    o.y = now.y + dy / 2;
    return o;
}

}  // namespace

ReplayBuffer::ReplayBuffer(std::size_t objects) : objects_(objects) {
    if (objects_ == 0 || objects_ > MAX_OBJECTS) {
        ENGINE_MISUSE("ReplayBuffer: " + std::to_string(objects) + " objects, 1 to " +
                      std::to_string(MAX_OBJECTS) + " can be tracked");
        objects_ = std::clamp<std::size_t>(objects_, 1, MAX_OBJECTS);
    }
    // All the room is taken here, so record only copies.
    storage_.resize(STEPS * objects_);
}

void ReplayBuffer::record(std::span<const ReplayObject> step) {
    if (step.size() != objects_) {
        ENGINE_MISUSE("ReplayBuffer::record: " + std::to_string(step.size()) + " objects given, " +
                      std::to_string(objects_) + " tracked; step dropped");
        return;
    }
    std::size_t s;
    if (size_ < STEPS) {
        s = slot(size_++);
    } else {
        // When full, the oldest step's slot is overwritten and the start moves on by one, wrapping
        // at STEPS.
        s = first_;
        first_ = (first_ + 1) % STEPS;
    }
    std::copy(step.begin(), step.end(),
              storage_.begin() + static_cast<std::ptrdiff_t>(s * objects_));
}

// The storage keeps its size and old contents; with size_ at 0 they can no longer be reached
// through step.
void ReplayBuffer::clear() {
    first_ = 0;
    size_ = 0;
}

std::span<const ReplayObject> ReplayBuffer::step(std::size_t i) const {
    if (i >= size_) {
        ENGINE_MISUSE("ReplayBuffer::step: step " + std::to_string(i) + " of " +
                      std::to_string(size_));
        return {};
    }
    // A view into the ring, not a copy: later recording can overwrite what it shows.
    return {storage_.data() + slot(i) * objects_, objects_};
}

void ReplayBuffer::halfSpeedStep(std::size_t k, std::span<ReplayObject> out) const {
    if (k >= halfSpeedSteps() || out.size() != objects_) {
        ENGINE_MISUSE("ReplayBuffer::halfSpeedStep: step " + std::to_string(k) + " of " +
                      std::to_string(halfSpeedSteps()) + " into " + std::to_string(out.size()) +
                      " objects");
        return;
    }
    const std::size_t i = k / 2;
    const auto now = step(i);
    // k = 3 blends steps 1 and 2; an odd k on the last step has no successor, so that step is
    // repeated.
    if (k % 2 == 0 || i + 1 == size_) {
        std::copy(now.begin(), now.end(), out.begin());
        return;
    }
    const auto next = step(i + 1);
    for (std::size_t o = 0; o < objects_; ++o) out[o] = between(now[o], next[o]);
}

}  // namespace training
