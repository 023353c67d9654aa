#pragma once

// What a Classic decision pause asks of the user, in the HUD: one short line below the drill,
// where no figure stands and far from the decision clock at the top, with a dark outline so
// it reads on the pitch. The match's feedback shows it when a pause begins and hides it when
// the decision is made or the match ends.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "training/controls/TextOutline.h"

namespace training {

class DecisionPrompt : public engine::Sprite {
  public:
    static constexpr const char* PASS_TEXT = "PASS: TAP A TEAM-MATE";
    static constexpr const char* MOVE_TEXT = "MOVE: TAP WHERE TO RUN";
    static constexpr const char* FONT = "BorisBlackBloxx";
    static constexpr float TEXT_SIZE = 30;
    static constexpr float BOX_HEIGHT = 44;
    static constexpr std::uint32_t COLOR = 0xFFFFFF;
    // Lines kept, one a text: a pause asks one of two things, and each keeps its line, so
    // showing it again sets no text (a text is a new string and layout in its field).
    // Only the line shown is in the prompt; the others wait outside the display tree.
    static constexpr std::size_t MAX_LINES = 4;

    // Across the visible canvas: from x, that wide.
    DecisionPrompt(float x, float width);

    // Shows the text with its box's top at y.
    void show(std::string_view text, float y);
    void hide();
    // The text shown, none while hidden.
    std::optional<std::string> shown() const;

    // The field of the line shown last.
    const engine::TextFieldPtr& textField() const { return lines_[current_].field; }
    std::size_t numLines() const { return numLines_; }

  private:
    struct Line {
        engine::TextFieldPtr field;
    };
    void addLine();
    void attach(std::size_t line);
    void detach(std::size_t line);

    float width_;
    std::array<Line, MAX_LINES> lines_;
    std::size_t numLines_ = 0;
    std::size_t current_ = 0;
};

using DecisionPromptPtr = std::shared_ptr<DecisionPrompt>;

}  // namespace training
