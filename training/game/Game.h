#pragma once

namespace training {

// The drill match.
class Game {
public:
    // Matches started or restarted on this device; outlives every match.
    static inline int numGames = 0;
};

}  // namespace training
