/*
 * Maps the match's enum values to string literals, which callers can keep without copying or
 * freeing.
 */
#include "training/game/MatchStates.h"

namespace training {

const char* nameOf(GameType type) {
    return type == GameType::Blitz ? "blitz" : "classic";
}

const char* nameOf(MatchState state) {
    return state == MatchState::Over ? "over" : "play";
}

const char* nameOf(PauseFlag flag) {
    switch (flag) {
        case PauseFlag::None:
            return "";
        case PauseFlag::Exit:
            return "exit";
        case PauseFlag::Tutorial:
            return "tutorial";
        case PauseFlag::GameOver:
            return "gameOver";
        case PauseFlag::SelectPosition:
            return "selectPosition";
        case PauseFlag::SelectPlayer:
            return "selectPlayer";
    }
    // Reached only by a value outside the enum; with no default in the switch, a compiler can warn
    // about an unhandled flag.
    return "";
}

}  // namespace training
