#pragma once

#include <string>
#include <vector>

namespace training {

struct Mission {
    std::string header;
    std::string body;
    bool done = false;
};

// What happens in a match that a mission may ask for.
enum class GameEventType {
    FirstGame,   // the lesson's last message is on screen
    BallLost,    // a pass went to nobody
    Time,        // a Classic match has run n ms
    AllGotBall,  // every figure of a five-figure Classic match has had the ball
    NoMistakes,  // a Blitz match ended without a mistake
    PassCnt,     // the n-th pass arrived
    Pro,         // the score reached 10000
};

// A match event: its type and, for Time (ms) and PassCnt (a count), a number.
struct GameEvent {
    GameEventType type;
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
