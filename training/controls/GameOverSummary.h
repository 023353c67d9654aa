#pragma once

// The part of the game-over overlay that explains the end: a dimmed panel behind the texts,
// the sentence saying why, the lines on the user's decisions, and what the match draws on the
// pitch under the texts (the lanes of the last decision). Built by the overlay from what the
// match's feedback hands it; the overlay fades it with its own texts.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace training {

// What the match adds to its game-over overlay.
struct GameOverFeedback {
    std::string sentence;            // why it ended, "\n" between its lines
    std::vector<std::string> lines;  // how the decisions went
    engine::DisplayObjectPtr pitch;  // drawn under the texts; none: nothing
    bool replay = false;             // the overlay offers REPLAY
};

class GameOverSummary : public engine::Sprite {
  public:
    static constexpr std::uint32_t PANEL_COLOR = 0x06120A;
    static constexpr float PANEL_ALPHA = 0.66f;
    static constexpr float PANEL_WIDTH = 592;
    static constexpr float PADDING = 12;
    static constexpr float LINE_HEIGHT = 32;
    // A line's height for the player's text size.
    static float lineHeight();
    static constexpr std::uint32_t SENTENCE_COLOR = 0xFFE08A;
    static constexpr std::uint32_t LINE_COLOR = 0xFFFFFF;
    // The overlay's buttons: their texture's height, and the least spacing that keeps their
    // drawn parts apart when the screen is short.
    static constexpr float BUTTON_HEIGHT = 104;
    static constexpr float MIN_BUTTON_SPACING = 86;
    static constexpr float MARGIN = 8;  // kept free at the visible canvas's bottom

    // Where the overlay's column goes, top to bottom: the panel holding the reason, the
    // points, the sentence and the lines, then the buttons' centres.
    struct Layout {
        float panelTop = 0, panelBottom = 0;
        float reasonY = 0, pointsY = 0, sentenceY = 0, firstLineY = 0;
        std::vector<float> buttonsY;
        bool operator==(const Layout&) const = default;
    };
    // The column starts at `top` (below the header). When the visible canvas ends before the
    // last button, the buttons close up to MIN_BUTTON_SPACING, then the whole column moves up.
    static Layout layout(float top, int sentenceLines, int lines, int buttons, float visibleBottom);
    static int lineCount(const std::string& text);

    // centreX: the overlay's centre line.
    GameOverSummary(const GameOverFeedback& feedback, const Layout& layout, float centreX);

    // While the replay runs only the pitch drawing shows.
    void setReplaying(bool replaying);

    engine::QuadPtr panel;
    engine::TextFieldPtr sentenceText;
    std::vector<engine::TextFieldPtr> lineTexts;
    engine::DisplayObjectPtr pitch;
};

using GameOverSummaryPtr = std::shared_ptr<GameOverSummary>;

}  // namespace training
