#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Host.h"
#include "engine/platform/web/CanvasSize.h"
#include "engine/platform/web/WebFileFetcher.h"
#include "engine/platform/web/WebPointer.h"

namespace engine {

class AudioBackend;
class Renderer;

// The browser shell: a WebGL 1 context on the page's canvas, the fixed-step loop on the
// browser's animation frames, touches and the mouse as touches (CSS pixels to device
// pixels), the canvas's drawing buffer kept at its CSS size x devicePixelRatio through
// resizes and orientation changes, visibilitychange as deactivation and activation, stores
// in localStorage, asset files fetched beside the page as the game's batches ask for them,
// sound through Emscripten's OpenAL (its audio context resumed on a touch or click),
// addresses opened in a new tab, and a lost WebGL context survived: drawing stops with a
// message on the page and comes back, with every texture uploaded again, when the browser
// restores the context.
//
// The page provides the canvas and, optionally, Module.showMessage(text) and
// Module.hideMessage() for the lost-context message, Module.onFirstFrame() for when the
// first frame is shown, Module.onFetchProgress(loaded, total, open) for asset bytes and
// Module.isTurned() while it covers the game to ask for the phone to be turned upright.
class WebPlatform : public Host {
  public:
    struct Options {
        std::string canvas = "#canvas";  // CSS selector of the canvas
        // The folder holding "sd/" in the virtual file system; what the preloaded package does
        // not hold is fetched from the same path beside the page.
        std::string assetRoot = "/assets";
        DesignSize design;  // the game's, set on the stage
    };

    // Makes the WebGL 1 context. None, with the reason in error, when the browser has no
    // WebGL or the canvas is missing.
    static std::unique_ptr<WebPlatform> create(const Options& options, std::string* error);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Builds the application and hands the loop to the browser: it never returns, and this
    // platform and everything made before the call live on for the page's life.
    [[noreturn]] void run(const ApplicationFactory& factory);

    // Names of the stores opened so far, in order.
    const std::vector<std::string>& storeNames() const { return storeNames_; }

    // Platform
    std::unique_ptr<Store> openStore(const std::string& name,
                                     const DocumentKeys& documentKeys = {}) override;
    void openURL(const std::string& url) override;
    bool prefersReducedMotion() const override;
    // A download of the file, through the browser.
    FileExport exportFile(const std::string& fileName, const std::string& contents) override;
    std::string assetRoot() const override { return options_.assetRoot; }
    std::shared_ptr<FileGate> fileGate() const override { return fetcher_; }
    // Marks the moment in the page's performance timeline ("tamsinor-first-screen") and
    // calls Module.onFirstScreen.
    void firstScreenShown() override;

  protected:
    bool loadFont(const std::string& name, const std::string& path) override;

  private:
    struct Passkey {};

  public:
    WebPlatform(Passkey, const Options& options, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context,
                CanvasSize size, int maxSide);

  private:
    static CanvasSize measure(const std::string& canvas, int maxSide);
    static void frame(void* self);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* event, void* self);
    static EM_BOOL onOrientation(int type, const EmscriptenOrientationChangeEvent* event,
                                 void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL onContextLost(int type, const void* reserved, void* self);
    static EM_BOOL onContextRestored(int type, const void* reserved, void* self);

    void listen();
    void step();
    void updateSurfaceSize();
    void queue(const std::optional<WebPointer::Touch>& touch);
    // Inside a touch or click handler, where the browser lets a page start sound and open
    // tabs.
    void userGesture(bool resumeSound);
    void startRenderer();
    void stopRenderer();

    Options options_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
    CanvasSize size_;
    int maxSide_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioBackend> audio_;
    std::shared_ptr<WebFileFetcher> fetcher_;
    WebPointer pointer_;
    std::vector<std::string> storeNames_;
    std::string pendingUrl_;  // a tab the browser blocked, opened at the next gesture
    double lastFrameMs_ = -1;
    bool contextLost_ = false;
    bool firstFrameShown_ = false;
    bool hidden_ = false;  // the tab is in the background
    bool turned_ = false;  // the page asks for the phone to be turned upright
};

}  // namespace engine
