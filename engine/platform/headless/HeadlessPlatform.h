#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SilentBackend.h"
#include "engine/platform/Host.h"
#include "engine/text/FontRegistry.h"

namespace engine {

class OffscreenContext;
class Renderer;

// The shell with no window: the same host on a virtual clock that moves only when steps are
// run, input injected by calls, the store in a file of a given path, and, when an off-screen
// GL context can be made (EGL surfaceless), frames drawn on request for screenshots.
// Without GL everything runs but drawing.
class HeadlessPlatform : public Host {
  public:
    struct Options {
        // Device pixels; 0: the design size at one pixel per unit.
        int width = 0, height = 0;
        std::uint64_t seed = 1;
        // The saved-state file; empty: a temporary file, removed with the platform.
        std::filesystem::path storePath;
        std::string assetRoot;  // the folder holding "sd/"
        bool gpu = true;        // false: do not even try an off-screen context
        DesignSize design;      // the game's, set on the stage
        // The wall clock at the start, in local time; it runs on with the game clock, across
        // restarts too, so every run of a script sees the same dates.
        std::tm now = defaultNow();
        // What files wait on, to play late arrivals as the browser has them; none: every file
        // is there at once.
        std::shared_ptr<FileGate> fileGate;
    };
    // 2024-06-01 10:00:00.
    static std::tm defaultNow();

    explicit HeadlessPlatform(Options options);
    HeadlessPlatform() : HeadlessPlatform(Options{}) {}
    ~HeadlessPlatform() override;

    // Builds the application (kept for restart).
    void start(ApplicationFactory factory);
    // Ends the application and builds it again on the same store, the clock back at 0.
    void restart();

    // A touch phase at a point in device pixels, delivered at the start of the next step.
    void touch(TouchPhase phase, float x, float y) { queueTouch(phase, x, y); }
    // A key pressed, delivered at the start of the next step.
    void key(Key key) { queueKey(key); }
    void resize(int width, int height);
    void background() { setActive(false); }
    void foreground() { setActive(true); }

    bool hasGpu() const { return renderer_ != nullptr; }
    // Why there is no GPU (empty when there is one).
    const std::string& gpuError() const { return gpuError_; }
    // Draws the current frame (stage, then overlay) off screen. False without GL.
    bool render();
    // Draws the current frame and writes it to a PNG. False, with the reason, without GL or
    // when the file cannot be written.
    bool screenshot(const std::string& path, std::string* error = nullptr);

    // The stores opened here write this file in the background: read it after their
    // waitForWrites(), or once they are closed.
    const std::filesystem::path& storePath() const { return storePath_; }
    // The recording sound backend: every playback the application started.
    SilentBackend& sounds() { return sounds_; }
    // Every address the application asked to open, in order.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    // Platform
    std::unique_ptr<Store> openStore(const std::string& name,
                                     const DocumentKeys& documentKeys = {}) override;
    void openURL(const std::string& url) override;
    std::string assetRoot() const override { return assetRoot_; }
    std::shared_ptr<FileGate> fileGate() const override { return fileGate_; }
    std::optional<std::tm> localTime() const override;
    // Beside the store file.
    FileExport exportFile(const std::string& fileName, const std::string& contents) override;

  protected:
    bool loadFont(const std::string& name, const std::string& path) override;
    // There is no window: full screen is only remembered.
    bool applyFullscreen(bool) override { return true; }

  private:
    void startGpu();

    std::filesystem::path storePath_;
    bool temporaryStore_ = false;
    std::tm now_;
    double msBeforeRestart_ = 0;  // game time of the runs before the current one
    std::string assetRoot_;
    std::shared_ptr<FileGate> fileGate_;
    ApplicationFactory factory_;
    std::vector<std::string> openedUrls_;
    std::string gpuError_;
    SilentBackend sounds_;
    FontRegistry fontsWithoutGpu_;  // checks font files when there is no renderer
    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
