#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/anim/Timers.h"
#include "engine/assets/UploadQueue.h"
#include "engine/display/Stage.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Overlay.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"

namespace engine {

// The part of every shell that does not depend on where it runs: the stage and overlay, the
// juggler, timers, clock and random source, the fixed-step loop, queued touch and key input,
// surface size and activation, and the application's lifetime. A shell derives from it, adds
// its window or off-screen context, sound, store and URL opening, and feeds it real or
// virtual time and input.
//
// Each step: queued touches reach the stage, then "enterFrame", then the juggler, then the
// timers (at the step's clock time). Resize and activation are dispatched when they happen,
// between steps.
class Host : public Platform {
  public:
    // No seed: the random source starts from the system's random device. The game's design
    // size is set on every stage the host makes; none: one unit per device pixel.
    Host(int surfaceWidth, int surfaceHeight, std::optional<std::uint64_t> seed = std::nullopt,
         DesignSize design = {});
    ~Host() override;

    // Platform
    Stage& stage() override { return *session_->stage; }
    Overlay& overlay() override { return *session_->overlay; }
    Juggler& juggler() override { return session_->juggler; }
    Timers& timers() override { return session_->timers; }
    const Clock& clock() const override { return session_->clock; }
    Random& random() override { return random_; }
    AudioBackend& audio() override;
    Renderer* renderer() override { return renderer_; }
    int surfaceWidth() const override { return width_; }
    int surfaceHeight() const override { return height_; }
    bool registerFont(const std::string& name, const std::string& path) override;
    void reservePages(const std::vector<PageSpec>& pages, bool mipmapped) override;
    bool active() const override { return active_; }
    bool fullscreen() const override { return fullscreen_; }
    void setFullscreen(bool on) override;
    void fail(const std::string& reason) override;
    // Why the application cannot go on: the first reason given to fail(), or a start-up that
    // threw; empty while all is well. Each shell shows it its own way.
    const std::string& failure() const { return failure_; }

    // A touch in device pixels, delivered to the stage at the start of the next step.
    void queueTouch(TouchPhase phase, float x, float y);
    std::size_t queuedTouches() const { return session_->input.size(); }
    // A key pressed, dispatched as a "keyDown" KeyboardEvent at the start of the next step,
    // after that step's touches.
    void queueKey(Key key);

    // A new surface size in pixels: the stage (and its viewport) follows, the overlay is
    // fitted again, then "resize" is dispatched. A size below 1 pixel is logged and raised
    // to 1.
    void resizeSurface(int width, int height);
    // Dispatches "activate" or "deactivate" when the state changes; repeats are ignored.
    void setActive(bool active);

    // Real elapsed time (desktop): runs the steps that fit, clamped by the frame loop.
    int advanceRealTime(double seconds) { return session_->loop.advance(seconds); }
    // Virtual time (headless, tests): exactly n steps.
    void runSteps(int n) { session_->loop.runSteps(n); }

    // Builds the application through the factory (an application already running is stopped
    // first, and a failure forgotten). A factory that throws is a failure: the shell then runs
    // with no application and failure() says why.
    void startApplication(const ApplicationFactory& factory);
    // Destroys the application and drops every listener left on the platform, so no callback
    // reaches what it captured.
    void stopApplication();
    Application* application() const { return app_.get(); }

    // A fresh session for the next application: clock at 0, an empty stage, overlay, juggler
    // and timers, no queued input, the random source reseeded when it was seeded. Surface,
    // renderer, sound, fonts and activation stay. Stops the application first.
    void resetSession();

    // Draws the stage, then the overlay, filling the surface. A template so that this
    // library does not link the GPU renderer; shells call it with theirs.
    template <class R>
    void renderFrame(R& renderer) {
        renderer.uploadQueued(*uploads_, kUploadBudgetMs);
        renderer.beginFrame(width_, height_, stage().color());
        renderer.drawTree(stage());
        renderer.drawTree(overlay());
        renderer.endFrame();
    }

    std::shared_ptr<UploadQueue> uploadQueue() const override { return uploads_; }
    // How long a frame may spend uploading queued textures before it draws.
    static constexpr double kUploadBudgetMs = 3;

    // The fonts registered so far, in order (a shell replays them into a new renderer).
    const std::vector<std::pair<std::string, std::string>>& fonts() const { return fonts_; }

  protected:
    // The shell's GPU renderer, or none. It must outlive its use here (reset it to none first).
    // The pages reserved so far are made in it now, those reserved later as they come. A
    // template so that this library does not link the GPU renderer.
    template <class R>
    void setRenderer(R* renderer) {
        renderer_ = renderer;
        makePages_ = [renderer](const std::vector<PageSpec>& pages, bool mipmapped) {
            renderer->reservePages(pages, mipmapped);
        };
        makePages_(pages_, pagesMipmapped_);
    }
    void setRenderer(std::nullptr_t) {
        renderer_ = nullptr;
        makePages_ = nullptr;
    }
    // The shell's sound backend; required before the application starts.
    void setAudio(AudioBackend* audio) { audio_ = audio; }
    // Makes a font usable by the renderer; the default (no GPU) accepts every name.
    virtual bool loadFont(const std::string& name, const std::string& path);
    // Makes the window fill the screen, or not; false when the shell cannot. The default
    // has no window to change.
    virtual bool applyFullscreen(bool on);

  private:
    struct QueuedTouch {
        TouchPhase phase;
        float x, y;
    };
    // Everything that starts again with a new application. Members are destroyed in reverse
    // order: the overlay before the juggler that spins its indicator.
    struct Session {
        Session(Host& host, int width, int height);
        Clock clock;
        Juggler juggler;
        Timers timers;
        StagePtr stage;
        OverlayPtr overlay;
        // Queued for the next step; the step swaps them with the spares, so delivering
        // allocates nothing once both have grown to the input's size.
        std::vector<QueuedTouch> input, delivering;
        std::vector<Key> keys, deliveringKeys;
        std::function<void()> logic;  // one step of the game, in the fixed order
        FrameLoop loop;
    };

    void deliverInput();
    void updateSound();
    void layoutOverlay();

    int width_, height_;
    std::optional<std::uint64_t> seed_;
    DesignSize design_;
    Random random_;
    bool active_ = true;
    bool fullscreen_ = false;
    std::string failure_;
    Renderer* renderer_ = nullptr;
    AudioBackend* audio_ = nullptr;
    std::vector<std::pair<std::string, std::string>> fonts_;
    std::vector<PageSpec> pages_;
    bool pagesMipmapped_ = false;
    std::function<void(const std::vector<PageSpec>&, bool)> makePages_;  // in the renderer
    std::shared_ptr<UploadQueue> uploads_ = std::make_shared<UploadQueue>();
    std::unique_ptr<Session> session_;
    std::unique_ptr<Application> app_;
};

}  // namespace engine
