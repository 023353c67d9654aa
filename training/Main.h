#pragma once

#include <memory>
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

// The application root: start-up, the canvas and its scaling, screen switching, the loading
// indicator, the sound toggle and background muting. It re-dispatches the platform's
// per-step "enterFrame", to which the match subscribes its loop.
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

    // Disposes the current screen, then builds the next and calls its init with the record.
    template <class S>
    void gotoScreen(const Record& record = nullptr) {
        gotoScreen(std::make_unique<S>(), record);
    }
    void gotoScreen(std::unique_ptr<Screen> next, const Record& record = nullptr);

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
    engine::Juggler& juggler() const;
    engine::Timers& timers() const;
    // Game time in ms since start.
    double getTimer() const;

    ButtonPtr muteBtn, unmuteBtn;
    engine::DisplayObject* loading_mc = nullptr;
    engine::TextFieldPtr notMovedTb, score_tb;

  private:
    void computeGeometry();
    void registerFonts();
    // Everything the destructor undoes, also run when the constructor throws.
    void shutDown();
    void placeOverlayTexts();
    void toggleSound();
    static void resetServices();

    engine::Platform& platform_;
    std::string openMode_;
    std::shared_ptr<RenderEngine> renderEngine_;
    std::unique_ptr<Screen> currentScreen_;
    // Screens switched away from inside one of their own callbacks die at the next step.
    std::vector<std::unique_ptr<Screen>> retired_;
    std::vector<engine::ListenerId> platformListeners_;
};

}  // namespace training
