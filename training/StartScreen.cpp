/*
 * Shows the start menu and turns a press into the screen's outcome. `init` builds the buttons from
 * a table, parks them at the sides and slides them in. A press stores its outcome and slides
 * everything out; when that ends, `hidden` hands the stored outcome to the root. The web link is
 * the exception: it opens a page and leaves the menu standing.
 */
#include "training/StartScreen.h"

#include <algorithm>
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
#include "training/settings/Settings.h"

#ifndef TAMSINOR_SITE_URL
#define TAMSINOR_SITE_URL ""
#endif

namespace training {

namespace {

// One row of the menu: the X where the button waits before sliding in, the X it leaves to, and the
// outcome it reports.
struct Entry {
    const char* label;
    float parkedX, leavingX;
    std::optional<Outcome> choice;  // none: the web link
};

constexpr float kFirstY = 320, kStepY = 114;
// Half a button's height, and the least room left below the last one.
constexpr float kButtonHalf = 52, kBottomMargin = 8;
constexpr float L = Config::LEFT_BUTTON_START, R = Config::RIGHT_BUTTON_START;

// Top to bottom; each leaves towards the side opposite the one it came from.
constexpr Entry kEntries[6] = {
    {"PLAY", L, R, Outcome::Play},
    {"MISSIONS", R, L, Outcome::Missions},
    {"HOW TO PLAY", L, R, Outcome::HowToPlay},
    {"TRAINING", R, L, Outcome::Training},
    {"WEBSITE LINK", L, R, std::nullopt},
    {"PROGRESS", R, L, Outcome::Progress},
};

}  // namespace

// A configured site gets the page's path appended; otherwise the page among the assets is
// addressed as a file. If its absolute path cannot be found, the path is used as it stands.
std::string StartScreen::webPageAddress() {
    const std::string site = TAMSINOR_SITE_URL;
    if (!site.empty()) return site + WEB_PATH;
    const std::string page = Main::_instance->platform().assetRoot() + "/en/tamsinor/index.html";
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(page, ec);
    return "file://" + (ec ? page : absolute.string());
}

// Must keep the order of `kEntries`: `init` and `hideMe` pair the two by index, so swapping one
// side alone gives a button another's label and outcome. Pointers to the members let `init` fill
// them through the same list.
std::array<ButtonPtr*, 6> StartScreen::buttons() {
    return {&startBtn, &achievementsBtn, &howToPlayBtn, &trainingBtn, &linkBtn, &progressBtn};
}

void StartScreen::init(const Record&) {
    Main::_instance->notMovedTb->setVisible(false);
    layBackdrop();
    header = addHeader("header");

    const auto entries = buttons();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = kEntries[i];
        auto b = std::make_shared<Button>(Assets::getTextureByName("buttonNormal"),
                                          Assets::getTextureByName("buttonOver"), e.label);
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
        *entries[i] = b;
    }
    for (auto* b : entries)
        tween(*b, Config::SLIDE_IN_TIME)
            ->animate(engine::Tween::Prop::X, Main::_instance->centreX());
    tween(header, 0.6)->animate(engine::Tween::Prop::Y, 40);

    settingsBtn = std::make_shared<Button>(Assets::getTextureByName("settingsNormal"),
                                           Assets::getTextureByName("settingsOver"));
    settingsBtn->setScale(0.7f);
    settingsBtn->setY(-140);
    placeSettingsButton();
    scope().listen(settingsBtn, ButtonEvent::TouchDown, [this] { pressed(Outcome::Settings); });
    addItem(settingsBtn);
    tween(settingsBtn, 0.6)->animate(engine::Tween::Prop::Y, 40);
    // This listener is not held by the scope, so `dispose` and the destructor have to remove it
    // themselves; its callback uses `this`.
    settingsListener_ = Settings::listen([this] { placeSettingsButton(); });
    Main::_instance->showSoundUI(0);
    Analytics::trackEvent("Reach Start Screen");
    // Sets scale and Y only, so it does not disturb the slide-in, which animates X.
    resize();
}

StartScreen::~StartScreen() {
    Settings::unlisten(settingsListener_);
}

// The id is zeroed so that the destructor does not hand the same one back a second time.
void StartScreen::dispose() {
    Settings::unlisten(settingsListener_);
    settingsListener_ = 0;
    MenuScreen::dispose();
}

void StartScreen::placeSettingsButton() {
    if (settingsBtn) settingsBtn->setX(Main::_instance->otherCornerX(*settingsBtn));
}

void StartScreen::resize() {
    // A device shorter than 2:3 (a 4:3 tablet) cannot show six buttons of this size below
    // the title: there the stack shrinks until its last button fits, keeping its proportions.
    const auto bottom = static_cast<float>(Main::_instance->viewport().visibleBottom());
    const auto entries = buttons();
    const float last = static_cast<float>(entries.size() - 1);
    // Solves for the scale at which the last button's lower edge meets the margin. With the bottom
    // at 800: (800 - 8 - 320) / (114 * 5 + 52) = 472 / 622, about 0.76, which puts that edge at
    // 792. From 950 up the scale is 1; from 639 down it stays at 0.5.
    const float fit = (bottom - kBottomMargin - kFirstY) / (kStepY * last + kButtonHalf);
    const float scale = std::clamp(fit, 0.5f, 1.0f);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        (*entries[i])->setScale(scale);
        (*entries[i])->setY(kFirstY + kStepY * scale * static_cast<float>(i));
    }
}

// Only records the choice; the root hears of it when the slide-out ends. A second press during the
// slide replaces `action`, so the later choice is the one reported.
void StartScreen::pressed(Outcome choice) {
    FXSounds::doPlay("btnSnd");
    action = choice;
    hideMe();
}

void StartScreen::linkPressed() {
    FXSounds::doPlay("btnSnd");
    Main::_instance->platform().openURL(webPageAddress());
}

void StartScreen::hideMe() {
    const auto entries = buttons();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The six slides last equally long, so one button's completion can stand for all; a
        // callback on each would call `hidden` six times.
        auto t = tween(*entries[i], Config::SLIDE_IN_TIME);
        t->animate(engine::Tween::Prop::X, kEntries[i].leavingX);
        // A later press restarts the slide-out; only the last one's completion switches.
        if (entries[i] == &trainingBtn) t->onComplete([this] { hidden(); });
    }
    tween(header, Config::SLIDE_IN_TIME)->animate(engine::Tween::Prop::Y, -250);
    tween(settingsBtn, 0.6)->animate(engine::Tween::Prop::Y, -140);
    Main::_instance->hideSoundUI();
}

void StartScreen::hidden() {
    finish(action);
}

}  // namespace training
