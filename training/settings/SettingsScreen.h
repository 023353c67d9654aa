#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/display/TextField.h"
#include "training/MenuScreen.h"
#include "training/controls/TabButton.h"
#include "training/settings/Settings.h"

namespace training {

// The player's settings: the game speed as three tabs, and three switches (less motion,
// larger text, a left-handed layout), each a button with its state written beside it. A
// press changes the setting, saves it and lays the screen out anew at once.
class SettingsScreen : public MenuScreen {
  public:
    static constexpr const char* REDUCED_MOTION = "REDUCED MOTION";
    static constexpr const char* LARGER_TEXT = "LARGER TEXT";
    static constexpr const char* LEFT_HANDED = "LEFT-HANDED";
    static constexpr const char* SPEED_TITLE = "GAME SPEED";
    // A speed's tab: "0.75×", "1×", "1.25×".
    static std::string speedLabel(double speed);

    SettingsScreen() : MenuScreen(ScreenId::Settings) {}
    ~SettingsScreen() override;
    void init(const Record& record) override;
    void dispose() override;

    void hideMe();

    // For the headless driver: each part's [x, y, width, height] in canvas units.
    nlohmann::json layoutDump() const;

  private:
    struct Switch {
        const char* label;
        bool (*get)();
        void (*set)(bool);
        ButtonPtr button;
        engine::TextFieldPtr state;
    };
    // Builds everything at the current settings; again after a change of text size or hand.
    void build(bool slide);
    void clear();
    void showValues();
    // The text size or hand differs from the one the screen was built for.
    bool layoutChanged() const;

    engine::ImagePtr header;
    ButtonPtr backBtn;
    engine::SpritePtr content;
    engine::TextFieldPtr speedTitle;
    std::array<TabButtonPtr, 3> speedTabs;
    std::array<Switch, 3> switches_;
    int settingsListener_ = 0;
    SettingsValues builtFor_;
    bool leaving_ = false;
};

}  // namespace training
