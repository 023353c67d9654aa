#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Host.h"
#include "engine/platform/sdl/SdlInput.h"

namespace engine {

class AudioBackend;
class Renderer;

// The desktop (and mobile) shell: an SDL2 window, portrait at first and resizable to any
// shape, with an OpenGL ES 2 context,
// the fixed-step loop on real time, mouse and fingers as touches, resize and activation from
// window and app events, the keys the game uses, full screen, sound, the per-user data folder
// for stores, and the system browser.
class SdlPlatform : public Host {
  public:
    struct Options {
        std::string title = "Tamsinor";
        int width = 0, height = 0;          // window size in screen coordinates; 0: fitted default
        std::optional<std::uint64_t> seed;  // none: unseeded
        // The folder holding "sd/" (the program finds it: apps/common/AssetRoot.h).
        std::string assetRoot;
        DesignSize design;  // the game's, set on the stage
    };

    // Opens the window and its context. None, with the reason in error, when SDL, the window
    // or the GL context cannot be had.
    static std::unique_ptr<SdlPlatform> create(const Options& options, std::string* error);
    ~SdlPlatform() override;

    // Builds the application and runs until the window is closed or quit() is called; the
    // application is destroyed before this returns. Returns the exit status: 0, or 1 when the
    // game could not go on (failure()), after the reason was shown in a message box.
    int run(const ApplicationFactory& factory);
    void quit() { quitting_ = true; }

    // One turn of the event queue: every pending event handled. False once quitting.
    bool pumpEvents();
    void handleEvent(const SDL_Event& event);
    // Draws the current frame and shows it.
    void present();

    SDL_Window* window() const { return window_.get(); }
    bool minimized() const { return minimized_; }

    // Portrait 2:3 window of 480 x 720, made smaller to fit a screen's usable height (with
    // room for a title bar), never below 320 x 480.
    static SDL_Point fittedWindowSize(int usableWidth, int usableHeight);
    static constexpr int kMinWidth = 320, kMinHeight = 480;
    // How small the player may make the window: any shape shows the whole canvas, but below
    // 300 pixels of height its texts cannot be read.
    static constexpr int kMinWindowWidth = 200, kMinWindowHeight = 300;

    // Platform
    std::unique_ptr<Store> openStore(const std::string& name,
                                     const DocumentKeys& documentKeys = {}) override;
    void openURL(const std::string& url) override;
    // Into the player's documents folder (XDG documents, else home).
    FileExport exportFile(const std::string& fileName, const std::string& contents) override;
    std::string assetRoot() const override { return assetRoot_; }

  protected:
    bool loadFont(const std::string& name, const std::string& path) override;
    // Borderless over the whole desktop, or back to the window it was.
    bool applyFullscreen(bool on) override;

  private:
    struct SdlVideo {  // SDL_Init / SDL_Quit of the video subsystem
        ~SdlVideo();
    };
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };
    struct ContextDeleter {
        void operator()(void* context) const;
    };
    // What create() opens before the platform exists, in the order it is opened.
    struct Parts {
        std::unique_ptr<SdlVideo> video;
        std::unique_ptr<SDL_Window, WindowDeleter> window;
        std::unique_ptr<void, ContextDeleter> context;
        bool vsync = false;
    };
    struct Passkey {};  // only create() builds one

  public:
    SdlPlatform(Passkey, Parts parts, const Options& options);

  private:
    void updateSurfaceSize();
    void showFailure() const;
    void endTouch();
    void deactivate();
    void pace(std::uint64_t frameStart) const;

    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<void, ContextDeleter> context_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioBackend> audio_;
    std::string assetRoot_;
    SdlInput input_;
    bool vsync_ = false;
    bool minimized_ = false;
    bool quitting_ = false;
};

}  // namespace engine
