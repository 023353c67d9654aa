#pragma once

// The last 4 seconds of a match as drawn: each step, for every tracked object (the figures
// and the ball), where it stood and which picture it showed. The match records one step per
// logic step while it runs and stops at the end; the replay reads it back, oldest first, at
// half speed, and puts the pictures on the existing display objects. Recording allocates
// nothing: all storage is taken at construction.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace training {

// One object at one step.
struct ReplayObject {
    float x = 0;
    float y = 0;
    // Which clip shows (the match's own numbering, e.g. animation and drawn direction): a frame
    // index means nothing without its clip, and figures change clips as they turn and run.
    std::int16_t clip = 0;
    std::int16_t frame = 0;  // the clip's current frame
    bool mirrored = false;   // drawn flipped (a negative scaleX)
    bool visible = true;

    bool operator==(const ReplayObject&) const = default;
};

class ReplayBuffer {
  public:
    static constexpr std::size_t STEPS = 240;      // 4 s at 60 steps per second
    static constexpr std::size_t MAX_OBJECTS = 8;  // 7 figures and the ball
    // One step moving an object farther than this is a jump (a reset), not motion.
    static constexpr float JUMP = 100;

    // `objects` tracked per step, 1 to MAX_OBJECTS.
    explicit ReplayBuffer(std::size_t objects);

    // One step: exactly objects() entries, in the same order every step. The oldest step is
    // overwritten once STEPS are held.
    void record(std::span<const ReplayObject> step);
    void clear();  // a restart

    std::size_t objects() const { return objects_; }
    std::size_t size() const { return size_; }  // steps held, at most STEPS
    // Step i of those held, 0 the oldest.
    std::span<const ReplayObject> step(std::size_t i) const;

    // Half speed: twice as many display steps as recorded ones. Display step 2i shows recorded
    // step i; step 2i + 1 shows each object halfway to where it stands at step i + 1 (with
    // step i's clip, frame, facing and visibility, since a frame cannot be halved), so the
    // motion stays smooth instead of stopping every other step. The last recorded step is
    // held for the final display step; an object hidden at either end, or jumping, holds too.
    std::size_t halfSpeedSteps() const { return 2 * size_; }
    // Fills `out` (objects() entries) with display step k, 0 <= k < halfSpeedSteps().
    void halfSpeedStep(std::size_t k, std::span<ReplayObject> out) const;

  private:
    std::size_t slot(std::size_t i) const { return (first_ + i) % STEPS; }

    std::size_t objects_;
    std::vector<ReplayObject> storage_;  // STEPS x objects_, step-major
    std::size_t first_ = 0;              // slot of the oldest step
    std::size_t size_ = 0;
};

}  // namespace training
