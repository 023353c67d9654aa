#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "training/MenuScreen.h"
#include "training/controls/ModeButton.h"

namespace training {

// Chooses the mode of the next match: one button per mode with its best score, and the back
// button to the start menu.
class ModeSelection : public MenuScreen {
  public:
    ModeSelection() : MenuScreen(ScreenId::ModeSelection) {}
    void init(const Record& record) override;

    void hideMe();
    void hidden();
    void resize();

    // The match record of a mode identifier ("3v1", "3v1Blitz", "5v2", "5v2Blitz"), or null
    // for any other text. The headless driver's --open uses it too.
    static Record matchRecord(const std::string& mode);

    // The mode chosen, or none for the back button.
    std::optional<std::string> action;

    struct Entry {
        const char* label;
        const char* mode;
        float y;
        float parkedX, leavingX;
        double slideIn;
    };
    static const std::array<Entry, 4> entries;

    const std::array<std::shared_ptr<ModeButton>, 4>& modeButtons() const { return buttons_; }

  private:
    void pressed(std::optional<std::string> choice);

    engine::ImagePtr header;
    ButtonPtr backBtn;
    std::array<std::shared_ptr<ModeButton>, 4> buttons_;
    bool leaving_ = false;
};

}  // namespace training
