/*
 * Draws the settings menu and turns its presses into calls on the static Settings store. init
 * fills the switch table and adds the header and back button, then build puts title, tabs and
 * switches under one content sprite, so that clear can take them off together. A press calls a
 * setter and then showValues, which reads the values back from Settings. A change of text size or
 * hand also makes the listener rebuild content. Once hideMe has set leaving_, presses and rebuilds
 * do nothing.
 */
#include "training/settings/SettingsScreen.h"

#include <cmath>
#include <cstdio>

#include "training/Assets.h"
#include "training/Config.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/settings/Settings.h"
#include "training/settings/TextFit.h"

namespace training {

using engine::Tween;

namespace {

constexpr float L = Config::LEFT_BUTTON_START;
constexpr float kTabWidth = 148, kTabGap = 8;
constexpr float kHeaderY = 70;
constexpr float kSpeedTitleY = 180, kTabsY = 270;
constexpr float kFirstSwitchY = 400, kSwitchStep = 120;
// A switch's button leaves room on its right for its state.
constexpr float kSwitchScale = 0.9f, kSwitchShift = -50, kStateWidth = 120;
constexpr std::uint32_t kOnColor = 0xF5C519, kOffColor = 0xFFFFFF;

}  // namespace

// %g drops trailing zeros, so 1.0 gives "1×" and 0.75 gives "0.75×". layoutDump uses the same text
// as the tab's key.
std::string SettingsScreen::speedLabel(double speed) {
    char text[16];
    std::snprintf(text, sizeof text, "%g×", speed);
    return text;
}

// The listener captures this, so it must not outlive the screen. This covers a screen destroyed
// without dispose; after dispose the handle is 0, and Settings counts its handles from 1.
SettingsScreen::~SettingsScreen() {
    Settings::unlisten(settingsListener_);
}

void SettingsScreen::init(const Record&) {
    switches_ = {{{REDUCED_MOTION, &Settings::reducedMotion, &Settings::setReducedMotion, {}, {}},
                  {LARGER_TEXT, &Settings::largerText, &Settings::setLargerText, {}, {}},
                  {LEFT_HANDED, &Settings::leftHanded, &Settings::setLeftHanded, {}, {}}}};
    header = addHeader("settingsheader");
    // A little lower than the others: its wide word would run under the corner buttons.
    tween(header, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, kHeaderY);
    backBtn = makeBackButton([this] { hideMe(); });
    tween(backBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, 40);
    Main::_instance->showSoundUI(1);
    build(true);
    // A size of text or a hand changes the layout: build it again, in place, once the press
    // that changed it is over (its button goes with the old layout).
    settingsListener_ = Settings::listen([this] {
        // A change of speed or motion stops here, as it leaves the layout alone.
        if (leaving_ || !layoutChanged()) return;
        scope().delayCall(
            [this] {
                // Asked again because things may have moved on since the call was queued: the
                // screen may be leaving, or a second press may have put the setting back, and then
                // the standing layout is right.
                if (leaving_ || !layoutChanged()) return;
                // The back button is not part of content, so build does not move it.
                backBtn->setX(Main::_instance->cornerX(*backBtn));
                build(false);
            },
            0);
    });
}

// Speed and reduced motion are left out: they move nothing on this screen, and showValues is
// enough for them.
bool SettingsScreen::layoutChanged() const {
    return builtFor_.largerText != Settings::largerText() ||
           builtFor_.leftHanded != Settings::leftHanded();
}

void SettingsScreen::dispose() {
    Settings::unlisten(settingsListener_);
    settingsListener_ = 0;
    MenuScreen::dispose();
}

// Only the display parts go; each switch keeps its label, getter and setter for the next build. On
// the first build content is still null.
void SettingsScreen::clear() {
    if (content) content->removeFromParent();
    content.reset();
    speedTabs = {};
    for (auto& s : switches_) {
        s.button.reset();
        s.state.reset();
    }
}

// slide is true on entry, when the switch buttons travel in from L, and false for a rebuild, when
// they stand in place at once. builtFor_ is taken first, so layoutChanged is false again
// afterwards.
void SettingsScreen::build(bool slide) {
    clear();
    builtFor_ = Settings::current();
    content = std::make_shared<engine::Sprite>();
    addItem(content);
    const float mid = Main::_instance->centreX();

    speedTitle = std::make_shared<engine::TextField>(600, 60, SPEED_TITLE, Main::DISPLAY_FONT,
                                                     Settings::scaled(36), 0xFFFFFF);
    speedTitle->setPosition(mid - 300, kSpeedTitleY);
    speedTitle->setTouchable(false);
    content->addChild(speedTitle);
    for (std::size_t i = 0; i < speedTabs.size(); ++i) {
        const double speed = Settings::SPEEDS[i];
        auto tab = std::make_shared<TabButton>(
            Assets::getTextureByName("tabNormal"), Assets::getTextureByName("tabOver"),
            Assets::getTextureByName("tabChosen"), speedLabel(speed));
        // Centres the three tabs on mid: with a step of 148 + 8 the offsets are -156, 0 and 156.
        const float offset = (static_cast<float>(i) - 1) * (kTabWidth + kTabGap);
        tab->setPosition(mid + offset, kTabsY);
        scope().listen(tab, ButtonEvent::TouchDown, [this, speed] {
            if (leaving_) return;
            FXSounds::doPlay("btnSnd");
            Settings::setSpeed(speed);
            showValues();
        });
        content->addChild(tab);
        speedTabs[i] = tab;
    }

    for (std::size_t i = 0; i < switches_.size(); ++i) {
        Switch& s = switches_[i];
        const float y = kFirstSwitchY + kSwitchStep * static_cast<float>(i);
        s.button = std::make_shared<Button>(Assets::getTextureByName("buttonNormal"),
                                            Assets::getTextureByName("buttonOver"), s.label);
        s.button->setScale(kSwitchScale);
        const float x = mid + kSwitchShift;
        s.button->setPosition(slide ? L : x, y);
        if (slide) tween(s.button, Config::SLIDE_IN_TIME)->animate(Tween::Prop::X, x);
        // Holding s by reference works because switches_ is an array inside the screen, and clear
        // empties its entries without moving them.
        scope().listen(s.button, ButtonEvent::TouchDown, [this, &s] {
            if (leaving_) return;
            FXSounds::doPlay("btnSnd");
            s.set(!s.get());
            showValues();
        });
        content->addChild(s.button);
        const float right = x + s.button->width() / 2;
        s.state = std::make_shared<engine::TextField>(kStateWidth, 60, "", Main::DISPLAY_FONT,
                                                      Settings::scaled(32), kOffColor);
        s.state->setHAlign(engine::HAlign::Left);
        s.state->setPosition(right + 8, y - 22);
        s.state->setTouchable(false);
        content->addChild(s.state);
    }
    showValues();
}

void SettingsScreen::showValues() {
    // The exact comparison holds because 0.75, 1 and 1.25 have exact binary forms.
    for (std::size_t i = 0; i < speedTabs.size(); ++i) {
        if (speedTabs[i]) speedTabs[i]->setChosen(Settings::SPEEDS[i] == Settings::speed());
    }
    // The state is said in words, not by colour alone.
    for (auto& s : switches_) {
        if (!s.state) continue;
        const bool on = s.get();
        s.state->setText(on ? "ON" : "OFF");
        s.state->setColor(on ? kOnColor : kOffColor);
    }
}

void SettingsScreen::hideMe() {
    if (leaving_) return;
    leaving_ = true;
    Main::_instance->hideSoundUI();
    for (auto& s : switches_) {
        if (s.button) tween(s.button, Config::SLIDE_IN_TIME)->animate(Tween::Prop::X, L);
    }
    tween(backBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, -140);
    tween(content, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Alpha, 0);
    // finish waits for the header's slide, so the screen stays up until its parts have had their
    // time to leave.
    tween(header, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, -250).onComplete([this] {
        finish(Outcome::Back);
    });
}

nlohmann::json SettingsScreen::layoutDump() const {
    nlohmann::json parts = nlohmann::json::object();
    const auto place = [&](const std::string& name, const engine::DisplayObjectPtr& item) {
        if (!item) return;
        const auto b = item->getBounds(RenderEngine::layers[0].get());
        parts[name] = {b.x, b.y, b.width, b.height};
    };
    place("header", header);
    place("back", backBtn);
    place("speedTitle", speedTitle);
    for (std::size_t i = 0; i < speedTabs.size(); ++i)
        place(speedLabel(Settings::SPEEDS[i]), speedTabs[i]);
    for (const auto& s : switches_) {
        place(s.label, s.button);
        place(std::string(s.label) + " state", s.state);
    }
    return parts;
}

}  // namespace training
