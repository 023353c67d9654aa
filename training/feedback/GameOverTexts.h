#pragma once

// The player-facing texts of the game-over panel: why the match ended, and how the user's
// decisions went. Fed with the match's end reason, its pass count and the DecisionLog's
// summary; read by the game-over screen (and the driver, which dumps the screen's texts).

#include <string>
#include <string_view>
#include <vector>

#include "training/feedback/DecisionLog.h"

namespace training {

class GameOverTexts {
  public:
    // Every text below fits TEXT_WIDTH canvas units per line at TEXT_SIZE in FONT, the display
    // face the overlay's other texts use.
    static constexpr const char* FONT = "BorisBlackBloxx";
    static constexpr int TEXT_SIZE = 26;
    static constexpr float TEXT_WIDTH = 560;

    // One sentence saying why, broken by "\n" where it takes a second line; empty for a
    // reason the match never gives.
    static std::string_view reasonSentence(std::string_view reason);

    // Passes, good decisions out of all, average quality, average and fastest decision time.
    // A match with no decision shows its passes and one line saying there was none.
    static std::vector<std::string> summaryLines(int passes, const DecisionSummary& summary);

    // Milliseconds as seconds with one decimal, rounded half up: 2450 -> "2.5 s".
    static std::string seconds(double ms);
};

}  // namespace training
