#pragma once

#include <string>
#include <vector>

namespace training {

struct Mission {
    std::string header;
    std::string body;
    bool done = false;
};

// A match event: its type and, for "time" (ms) and "passCnt" (a count), a number.
struct GameEvent {
    std::string type;
    long long n = 0;
};

// The seven missions: their texts, their done flags (persisted as "achievementK" = 1), and
// the rules by which match events earn them.
class Achievements {
  public:
    static inline std::vector<Mission> list;

    // Rebuilds the list and marks the missions stored as done.
    static void init();
    // The index of the mission this event has just earned, or -1.
    static int gameEvent(const GameEvent& event);
};

}  // namespace training
