#pragma once

// What a Classic decision pause asks of the user, in the HUD: one short line below the drill,
// where no figure stands and far from the decision clock at the top, with a dark outline so
// it reads on the pitch. The match's feedback shows it when a pause begins and hides it when
// the decision is made or the match ends.

#include <memory>
#include <optional>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace training {

class DecisionPrompt : public engine::Sprite {
  public:
    static constexpr const char* PASS_TEXT = "PASS: TAP A TEAM-MATE";
    static constexpr const char* MOVE_TEXT = "MOVE: TAP WHERE TO RUN";
    static constexpr const char* FONT = "BorisBlackBloxx";
    static constexpr float TEXT_SIZE = 30;
    static constexpr float BOX_HEIGHT = 44;
    static constexpr std::uint32_t COLOR = 0xFFFFFF;

    // Across the visible canvas: from x, that wide.
    DecisionPrompt(float x, float width);

    // Shows the text with its box's top at y.
    void show(const std::string& text, float y);
    void hide();
    // The text shown, none while hidden.
    std::optional<std::string> shown() const;

    const engine::TextFieldPtr& textField() const { return field_; }

  private:
    engine::TextFieldPtr field_;
};

using DecisionPromptPtr = std::shared_ptr<DecisionPrompt>;

}  // namespace training
