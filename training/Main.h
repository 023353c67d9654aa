#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/TextField.h"
#include "engine/display/Viewport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "training/Screen.h"
#include "training/controls/Button.h"

namespace engine {
class Platform;
class Timers;
}  // namespace engine

namespace training {

class RenderEngine;

// The application root: start-up, the canvas and its scaling, the screens and where each
// one's outcome leads, the loading indicator, the sound toggle and background muting. It
// re-dispatches the platform's per-step "enterFrame", to which the match subscribes its loop.
//
// Screens are switched at one point of the step, after the game's juggler has run: a screen
// reports its outcome from its own callbacks (touches, tweens) and is taken down only after
// they returned. An outcome reported from a timer waits for the next step's switch.
class Main : public engine::Application, public engine::EventDispatcher {
  public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    // The canvas the game is laid out on, 2:3 portrait, and how it meets the device: its
    // width fills the surface's, and a surface wider than 2:3 shows it in a centred column,
    // as the browser page does. The shells set it on their stage when they are built; layout
    // asks the stage for what the device shows (`viewport`).
    static constexpr engine::DesignSize designSize{640, 960, engine::Fit::Letterbox};
    // Beside the column: the colour of the page around the game in the browser.
    static constexpr std::uint32_t MARGIN_COLOR = 0x0D2A16;
    // The display font, also of the platform's overlay texts.
    static constexpr const char* DISPLAY_FONT = "BorisBlackBloxx";

    static inline Main* _instance = nullptr;

    // openMode: a mode id to start straight in a match of, instead of the first screen.
    explicit Main(engine::Platform& platform, std::string openMode = {});
    ~Main() override;

    // Disposes the current screen at once, then builds the next from the table and calls
    // its init with the record. For start-up and for callers outside the step (tests); a
    // screen reports its outcome instead.
    void gotoScreen(ScreenId id, const Record& record = nullptr);
    // A screen is done; the next one comes at the switching point of this step.
    void screenFinished(const Screen& screen, Outcome outcome, Record record);
    // Where an outcome leads.
    static ScreenId route(Outcome outcome);
    static const char* screenName(ScreenId id);

    void showLoading();
    void hideLoading();
    void showSoundUI(int offset = 0);
    void hideSoundUI();
    void renderEngineReady();
    void assetsReady();
    void onPause();
    void onResume();
    // What the sound buttons do: effects off and the unmute button showing, or back on.
    void toggleSound();

    Screen* currentScreen() const { return currentScreen_.get(); }
    engine::Platform& platform() const { return platform_; }
    // The game's juggler, hung on the platform's: every screen hangs its own on this one.
    engine::Juggler& juggler() const { return *juggler_; }
    const std::shared_ptr<engine::Juggler>& sharedJuggler() const { return juggler_; }
    engine::Timers& timers() const;
    // Game time in ms since start.
    double getTimer() const;

    // The canvas as the device shows it: the visible part, in canvas units, and its scale.
    const engine::Viewport& viewport() const;
    // The canvas, as set on the stage.
    const engine::DesignSize& design() const;
    // The middle of the visible canvas, where the menus stack their buttons.
    float centreX() const { return static_cast<float>(viewport().visibleCentreX()); }
    // Device pixels per canvas unit.
    double scale() const { return viewport().scale; }
    // How much more height than 2:3 the device shows, counted in canvas heights (960 units)
    // per unit of height ratio, not in canvas widths: 0 on a 2:3 device, about 266.67 on 16:9,
    // -160 on 4:3. Screens add it, or half of it, to positions near the bottom.
    double additionalY() const;
    // The x of a button's centre 10 in from the visible right edge, where the back and sound
    // buttons sit.
    float topRightX(const engine::DisplayObject& button) const;
    // The same at the left edge.
    float topLeftX(const engine::DisplayObject& button) const;
    // Where the back, pause and sound buttons sit: the top-right corner, or the top-left one
    // for a left-handed player (Settings).
    float cornerX(const engine::DisplayObject& button) const;
    // The other top corner, where the start menu's settings button sits.
    float otherCornerX(const engine::DisplayObject& button) const;

    ButtonPtr muteBtn, unmuteBtn;
    engine::DisplayObject* loading_mc = nullptr;
    engine::TextFieldPtr notMovedTb, score_tb;

  private:
    class Frame;
    struct Next {
        ScreenId id;
        Record record;
    };

    // The switching point: the screen asked for this step, if any.
    void switchScreen();
    void fitToSurface();
    void registerFonts();
    // Everything the destructor undoes, also run when the constructor throws.
    void shutDown();
    void placeOverlayTexts();
    float soundButtonX(const engine::DisplayObject& button, int offset) const;
    // A setting changed: the corner buttons and the overlay texts take their places again.
    void settingsChanged();
    static void resetServices();
    // The loops' files are fetched once the first screen has been up this long: its
    // entrance is done, and the first screen's download is only what it shows.
    static constexpr double kLateSoundsAfterMs = 1000;
    void fetchLateSoundsWhenDue();

    engine::Platform& platform_;
    std::string openMode_;
    std::shared_ptr<engine::Juggler> juggler_;
    std::shared_ptr<Frame> frame_;
    std::shared_ptr<RenderEngine> renderEngine_;
    std::unique_ptr<Screen> currentScreen_;
    std::optional<Next> next_;
    std::optional<double> lateSoundsDue_;  // game time; set when the first screen opens
    bool lateSoundsFetched_ = false;
    std::vector<engine::ListenerId> platformListeners_;
    int soundOffset_ = 0;
    int settingsListener_ = 0;
};

}  // namespace training
