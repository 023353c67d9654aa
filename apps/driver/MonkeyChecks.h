#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/driver/Counts.h"

namespace driver {

class Driver;

// The most the game may hold at once, well above what any screen or match needs.
struct MonkeyBounds {
    std::size_t displayObjects = 3000;
    std::size_t tweens = 800;
    std::size_t jugglers = 60;
    std::size_t timers = 40;
    std::size_t listeners = 1500;
    std::size_t textures = 120;
    std::size_t sounds = 8;
};

// What a player relies on, whatever they tap: checked by the monkey after every event.
// It remembers the running match, so that a Classic score that falls is seen.
class MonkeyChecks {
  public:
    using Bounds = MonkeyBounds;

    explicit MonkeyChecks(Bounds bounds = {}) : bounds_(bounds) {}

    // Every broken rule, each as one sentence; empty when all hold.
    std::vector<std::string> check(const Driver& driver);
    // The highest counts seen so far (to set the bounds by).
    const Counts& highest() const { return highest_; }

  private:
    void checkScreen(std::vector<std::string>& broken) const;
    void checkPositions(std::vector<std::string>& broken) const;
    void checkMatch(std::vector<std::string>& broken);
    void checkCounts(const Counts& counts, std::vector<std::string>& broken);

    Bounds bounds_;
    Counts highest_;
    // The match seen last: which one (matches started so far) and its score.
    const void* match_ = nullptr;
    int matchNumber_ = -1;
    int lastScore_ = 0;
};

}  // namespace driver
