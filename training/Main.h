#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/TextField.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "training/Screen.h"
#include "training/controls/Button.h"

namespace engine {
class Platform;
class Juggler;
class Timers;
}  // namespace engine

namespace training {

class RenderEngine;

// The application root: start-up, the canvas and its scaling, the screens and where each
// one's outcome leads, the loading indicator, the sound toggle and background muting. It
// re-dispatches the platform's per-step "enterFrame", to which the match subscribes its loop.
//
// Screens are switched at one point of the step, after the game's juggler has run: a screen
// reports its outcome from its own callbacks and is taken down only after they returned.
class Main : public engine::Application, public engine::EventDispatcher {
  public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr int stageWidth = 640;
    static constexpr int stageHeight = 960;
    static constexpr int stageMid = 320;

    static inline Main* _instance = nullptr;
    static inline double scale = 1;
    static inline double additionalY = 0;
    // The canvas height the device shows, in canvas units (960 on a 2:3 device).
    static inline double canvasHeight = 960;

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

    Screen* currentScreen() const { return currentScreen_.get(); }
    engine::Platform& platform() const { return platform_; }
    // The game's juggler, hung on the platform's: every screen hangs its own on this one.
    engine::Juggler& juggler() const { return *juggler_; }
    const std::shared_ptr<engine::Juggler>& sharedJuggler() const { return juggler_; }
    engine::Timers& timers() const;
    // Game time in ms since start.
    double getTimer() const;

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
    void computeGeometry();
    void registerFonts();
    void placeOverlayTexts();
    void toggleSound();
    static void resetServices();

    engine::Platform& platform_;
    std::string openMode_;
    std::shared_ptr<engine::Juggler> juggler_;
    std::shared_ptr<Frame> frame_;
    std::shared_ptr<RenderEngine> renderEngine_;
    std::unique_ptr<Screen> currentScreen_;
    std::optional<Next> next_;
    std::vector<engine::ListenerId> platformListeners_;
};

}  // namespace training
