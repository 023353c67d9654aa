#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "training/MenuScreen.h"
#include "training/threshold/ThresholdOutcome.h"

namespace training {

// The result of a threshold test, laid out as the game-over overlay is: the header slides
// down, "YOUR NUMBER: 3.1 s at 80 %" fades in with the previous result beneath it and where
// it stands against the baseline, then TEST AGAIN and PROGRESS slide in. Its record names
// the mode; the result is the newest test of that mode in the history. The back button and
// PROGRESS lead to the progress of that mode, TEST AGAIN to a new test.
class ThresholdResult : public MenuScreen {
  public:
    // On a 2:3 screen; a taller one moves the texts and buttons down by half its extra height.
    static constexpr float HEADER_Y = 100;
    static constexpr float NUMBER_Y = 300, PREVIOUS_Y = 370, BASELINE_Y = 410, COUNTS_Y = 450;
    static constexpr float AGAIN_Y = 600, PROGRESS_Y = 600 + 104;

    ThresholdResult() : MenuScreen(ScreenId::ThresholdResult) {}
    void init(const Record& record) override;
    std::shared_ptr<ButtonBase> firstButton() const override { return againBtn; }

    // What the screen shows, or none when the history holds no test of the mode.
    const std::optional<ThresholdOutcome>& outcome() const { return outcome_; }
    // For the headless driver: the outcome's values and the texts shown.
    nlohmann::json dumpState() const;

  private:
    engine::TextFieldPtr line(const std::string& text, const char* font, float size,
                              std::uint32_t color, float y, double fade);
    ButtonPtr choice(const std::string& label, float fromX, float y, Outcome outcome);
    void leave(Outcome outcome);

    std::string mode_;
    std::optional<ThresholdOutcome> outcome_;
    engine::ImagePtr header;
    ButtonPtr backBtn, againBtn, progressBtn;
    std::vector<engine::TextFieldPtr> texts_;
    std::vector<engine::SpritePtr> boxes_;  // each line with its outline
    bool leaving_ = false;
};

}  // namespace training
