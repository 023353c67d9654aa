/*
 * Builds the main menu from a table of five entries, slides them in from the sides and reports the
 * entry the user picks. init creates the buttons in table order and tweens them to the centre. A
 * touch-down stores the choice in action and starts the slide-out; when the TRAINING button's
 * tween completes, hidden passes action to finish. The link entry is the exception: it opens a web
 * address and leaves the menu standing. The table and the local arrays of button pointers are
 * matched by index, so their orders must agree.
 */
#include "training/StartScreen.h"

#include <filesystem>
#include <optional>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "training/Assets.h"
#include "training/Config.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/Utils.h"
#include "training/analytics/Analytics.h"

#ifndef TAMSINOR_SITE_URL
#define TAMSINOR_SITE_URL ""
#endif

namespace training {

namespace {

struct Entry {
    const char* label;
    float parkedX, leavingX;
    std::optional<Outcome> choice;  // none: the web link
};

constexpr float kFirstY = 320, kStepY = 114;
constexpr float L = Config::LEFT_BUTTON_START, R = Config::RIGHT_BUTTON_START;

// Top to bottom; each leaves towards the side opposite the one it came from.
constexpr Entry kEntries[5] = {
    {"PLAY", L, R, Outcome::Play},
    {"MISSIONS", R, L, Outcome::Missions},
    {"HOW TO PLAY", L, R, Outcome::HowToPlay},
    {"TRAINING", R, L, Outcome::Training},
    {"WEBSITE LINK", L, R, std::nullopt},
};

}  // namespace

std::string StartScreen::webPageAddress() {
    const std::string site = TAMSINOR_SITE_URL;
    if (!site.empty()) return site + WEB_PATH;
    const std::string page = Main::_instance->platform().assetRoot() + "/en/tamsinor/index.html";
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(page, ec);
    return "file://" + (ec ? page : absolute.string());
}

void StartScreen::init(const Record&) {
    Main::_instance->notMovedTb->setVisible(false);
    layBackdrop();
    header = addHeader("header");

    ButtonPtr* buttons[5] = {&startBtn, &achievementsBtn, &howToPlayBtn, &trainingBtn, &linkBtn};
    for (int i = 0; i < 5; ++i) {
        const Entry& e = kEntries[i];
        auto b = std::make_shared<Button>(Assets::getTextureByName("buttonNormal"),
                                          Assets::getTextureByName("buttonOver"), e.label);
        // The handler runs after the loop has ended, so it captures its own copy of the choice.
        const auto choice = e.choice;
        scope().listen(b, ButtonEvent::TouchDown, [this, choice] {
            if (choice) {
                pressed(*choice);
            } else {
                linkPressed();
            }
        });
        b->setX(e.parkedX);
        addItem(b);
        *buttons[i] = b;
    }
    for (auto* b : buttons)
        tween(*b, Config::SLIDE_IN_TIME)
            ->animate(engine::Tween::Prop::X, Main::_instance->centreX());
    tween(header, 0.6)->animate(engine::Tween::Prop::Y, 40);
    Main::_instance->showSoundUI(0);
    Analytics::trackEvent("Reach Start Screen");
    // Until this call the buttons have been given only an x; resize sets their rows and needs all
    // five pointers filled.
    resize();
}

void StartScreen::resize() {
    ButtonPtr* buttons[5] = {&startBtn, &achievementsBtn, &howToPlayBtn, &trainingBtn, &linkBtn};
    // Rows are 114 apart, so PLAY stands at 320 and WEBSITE LINK at 320 + 114 * 4 = 776.
    for (int i = 0; i < 5; ++i) (*buttons[i])->setY(kFirstY + kStepY * i);
}

void StartScreen::pressed(Outcome choice) {
    FXSounds::doPlay("btnSnd");
    // Stored before the slide-out starts, because hidden reads it only when that ends.
    action = choice;
    hideMe();
}

void StartScreen::linkPressed() {
    FXSounds::doPlay("btnSnd");
    Main::_instance->platform().openURL(webPageAddress());
}

// The buttons are not deafened here, so a further press during the slide-out overwrites action,
// and hidden reports whatever it holds by then.
void StartScreen::hideMe() {
    ButtonPtr* buttons[5] = {&startBtn, &achievementsBtn, &howToPlayBtn, &trainingBtn, &linkBtn};
    for (int i = 0; i < 5; ++i) {
        auto t = tween(*buttons[i], Config::SLIDE_IN_TIME);
        // PLAY, parked at L, goes on through the centre to R; MISSIONS does the reverse.
        t->animate(engine::Tween::Prop::X, kEntries[i].leavingX);
        // A later press restarts the slide-out; only the last one's completion switches.
        if (buttons[i] == &trainingBtn) t->onComplete([this] { hidden(); });
    }
    tween(header, Config::SLIDE_IN_TIME)->animate(engine::Tween::Prop::Y, -250);
    Main::_instance->hideSoundUI();
}

void StartScreen::hidden() {
    finish(action);
}

}  // namespace training
