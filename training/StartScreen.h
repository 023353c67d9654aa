#pragma once

#include <array>
#include <string>

#include "training/MenuScreen.h"

namespace training {

// The main menu: the title and six stacked entries.
class StartScreen : public MenuScreen {
  public:
    // Where the product page lives on the maker's site.
    static constexpr const char* WEB_PATH = "/en/tamsinor/";

    StartScreen() : MenuScreen(ScreenId::StartScreen) {}
    void init(const Record& record) override;
    std::shared_ptr<ButtonBase> firstButton() const override { return startBtn; }

    void hideMe();
    void hidden();
    void resize();

    // The address "WEBSITE LINK" opens: the site given to the build, or the page shipped
    // beside the assets.
    static std::string webPageAddress();

    // The entry being acted on.
    Outcome action = Outcome::Play;

  private:
    void pressed(Outcome choice);
    void linkPressed();

    engine::ImagePtr header;
    // Every entry, top to bottom.
    std::array<ButtonPtr*, 6> buttons();

    ButtonPtr startBtn, achievementsBtn, howToPlayBtn, trainingBtn, linkBtn, progressBtn;
    // The gear in the top corner across from the sound button: the settings.
    ButtonPtr settingsBtn;
    void placeSettingsButton();
    int settingsListener_ = 0;

  public:
    ~StartScreen() override;
    void dispose() override;
    const ButtonPtr& settingsButton() const { return settingsBtn; }
};

}  // namespace training
