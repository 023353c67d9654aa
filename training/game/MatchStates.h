#pragma once

namespace training {

// The kind of match a mode plays: decisions against a clock each, or the whole match against
// one clock.
enum class GameType { Classic, Blitz };

// A match is played, or over and showing how it ended. gameOver enters Over, restartGame Play.
enum class MatchState { Play, Over };

// Why a match stands still; pauseGame is the one way in and runs what each asks for. None
// before the first pause; the flag stays after an unpause.
enum class PauseFlag {
    None,
    Exit,            // the match is being left
    Tutorial,        // the lesson is talking
    GameOver,        // the end, or a lost Blitz ball until it comes back
    SelectPosition,  // a Classic decision: where the user's figure goes
    SelectPlayer,    // a Classic decision: whom the user passes to
};

// The names the driver's dump and the trace log show.
const char* nameOf(GameType type);
const char* nameOf(MatchState state);
const char* nameOf(PauseFlag flag);

}  // namespace training
