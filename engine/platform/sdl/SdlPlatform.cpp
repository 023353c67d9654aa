/*
 * Runs the game in an SDL window with an OpenGL ES 2 context. create() brings up video, window and
 * context in that order and hands them over as Parts, so the constructor starts with a working
 * context and only adds the renderer and sound. run() then loops until the player quits or the
 * host reports a failure: it drains SDL's events into queued touches and keys, advances the game
 * by the real time passed, draws, and waits out the rest of a short frame. Going to the
 * background, minimising and losing focus share one path, which ends the touch in progress before
 * the host goes inactive.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kDefaultWidth = 480, kDefaultHeight = 720;
constexpr int kTitleBarAllowance = 48;  // usable bounds include the window's own decorations
// Frame pacing when the swap does not wait for the display (no vsync, or a window that is
// not shown): a floor on the frame time so the loop does not spin a core.
constexpr double kUnsyncedFrameSeconds = 1.0 / 60.0;
// With vsync the swap normally does the waiting; this 4 ms floor only matters when a swap returns
// at once.
constexpr double kSyncedFrameSeconds = 1.0 / 250.0;

// Call this right after the failed SDL call, since a later one may replace the error text.
std::string sdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

// In pixels, which on a high-density display are more than the window's own units.
SDL_Point drawableSize(SDL_Window* window) {
    SDL_Point size{0, 0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

// A missing folder is only warned about and the root is used as given; an empty root is not
// checked at all.
std::string checkedAssetRoot(const std::string& root) {
    std::error_code ec;
    if (!root.empty() && !std::filesystem::is_directory(std::filesystem::path(root) / "sd", ec))
        Log::warning("SdlPlatform: the asset folder " + root + " has no sd/ folder");
    return root;
}

}  // namespace

// SDL counts the starts of a subsystem, so this undoes exactly the one start made in create().
SdlPlatform::SdlVideo::~SdlVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}
void SdlPlatform::WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}
void SdlPlatform::ContextDeleter::operator()(void* context) const {
    SDL_GL_DeleteContext(context);
}

// Keeps the window at 2:3 within the usable area. A 1366x700 area gives a height of 700 - 48 = 652
// and a width of 434. A 400x900 area first gives 480x720, which is too wide, so the width becomes
// 400 and the height 600.
SDL_Point SdlPlatform::fittedWindowSize(int usableWidth, int usableHeight) {
    int height = std::min(kDefaultHeight, usableHeight - kTitleBarAllowance);
    int width = height * 2 / 3;
    if (width > usableWidth) {
        width = usableWidth;
        height = width * 3 / 2;
    }
    // When either side is too small both take their minimum, which keeps the size usable even if
    // it then exceeds the area given.
    if (width < kMinWidth || height < kMinHeight) return {kMinWidth, kMinHeight};
    return {width, height};
}

// Returns null on the first step that fails, with the reason in error; Parts then releases
// whatever had been made so far.
std::unique_ptr<SdlPlatform> SdlPlatform::create(const Options& options, std::string* error) {
    auto fail = [error](const std::string& message) {
        Log::trace("SdlPlatform: " + message);  // the caller reports it, from error
        if (error != nullptr) *error = message;
        return nullptr;
    };
    // A mouse is a mouse: no touch events made up from it (we make our own touches).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(sdlError("cannot start SDL video"));
    Parts parts;
    // Made only once SDL has started, because its destructor stops the subsystems again.
    parts.video = std::make_unique<SdlVideo>();
    Log::trace(std::string("SdlPlatform: video driver ") + SDL_GetCurrentVideoDriver());

    // SDL picks the window's pixel format when the window is created, so these must be set before
    // that. No depth or stencil buffer is asked for.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    SDL_Point size{options.width, options.height};
    // One missing side discards both: 800x0 leads to the fitted size, not to a width of 800.
    if (size.x <= 0 || size.y <= 0) {
        // These starting values serve when the query fails: 720 + 48 high less the title bar
        // allowance gives a 480x720 window.
        SDL_Rect usable{0, 0, kDefaultWidth, kDefaultHeight + kTitleBarAllowance};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
            Log::warning(sdlError("SdlPlatform: no usable bounds of the screen"));
        size = fittedWindowSize(usable.w, usable.h);
    }
    parts.window.reset(SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!parts.window) return fail(sdlError("cannot open a window"));
    SDL_SetWindowMinimumSize(parts.window.get(), kMinWindowWidth, kMinWindowHeight);

    parts.context.reset(SDL_GL_CreateContext(parts.window.get()));
    if (!parts.context) return fail(sdlError("cannot create an OpenGL ES 2 context"));
    // Creating the context also made it current, which glGetString needs. It can return null,
    // hence the fallbacks in the trace.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::trace(std::string("SdlPlatform: ") + (version ? version : "no GL version") + " on " +
               (gpu ? gpu : "an unknown renderer"));
    // Zero means the interval was accepted. pace() picks its floor by this.
    parts.vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!parts.vsync) Log::trace(sdlError("SdlPlatform: no vsync, pacing frames ourselves"));

    return std::make_unique<SdlPlatform>(Passkey{}, std::move(parts), options);
}

// The base class is initialised first, so the window's size is read from parts before window_
// takes the window over.
SdlPlatform::SdlPlatform(Passkey, Parts parts, const Options& options)
    : Host(drawableSize(parts.window.get()).x, drawableSize(parts.window.get()).y, options.seed,
           options.design),
      video_(std::move(parts.video)),
      window_(std::move(parts.window)),
      context_(std::move(parts.context)),
      renderer_(std::make_unique<Renderer>()),
      // OpenAL on the default device, else OpenAL mixing to nowhere, else silence.
      audio_(createAudioBackend(false)),
      assetRoot_(checkedAssetRoot(options.assetRoot)),
      vsync_(parts.vsync) {
    setAudio(audio_.get());
    if (renderer_->isReady()) {
        renderer_->prepare(surfaceWidth(), surfaceHeight());
        setRenderer(renderer_.get());
        // Every frame drains the upload queue first: loading waits for its textures.
        uploadQueue()->setDrainedEveryFrame(true);
    } else {
        // The host gets no renderer in this case, so the game still runs and present() only swaps
        // buffers.
        Log::error("SdlPlatform: the renderer did not start; nothing will be drawn");
    }
    Log::trace("SdlPlatform: drawable " + std::to_string(surfaceWidth()) + "x" +
               std::to_string(surfaceHeight()) + ", assets in " + assetRoot_);
}

SdlPlatform::~SdlPlatform() {
    // The application may still use the renderer and sound in its destructor.
    stopApplication();
    // The host is the base class and outlives this class's members, so it must not keep pointers
    // to the renderer and sound once they are destroyed.
    setRenderer(nullptr);
    setAudio(nullptr);
}

int SdlPlatform::run(const ApplicationFactory& factory) {
    startApplication(factory);
    const double frequency = double(SDL_GetPerformanceFrequency());
    // Taken after the application is built, so a slow start does not count as game time in the
    // first frame.
    std::uint64_t last = SDL_GetPerformanceCounter();
    while (failure().empty() && pumpEvents()) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        // The time runs from the start of one frame to the start of the next, so drawing and the
        // wait in pace() are both included.
        advanceRealTime(double(now - last) / frequency);
        last = now;
        // A minimised window is neither drawn nor swapped, yet events and time still go on; pace()
        // then holds the loop to about 60 rounds a second.
        if (!minimized_) present();
        pace(now);
    }
    // Stopped before the message box, which blocks until the player closes it.
    stopApplication();
    if (failure().empty()) return 0;
    showFailure();
    return 1;
}

void SdlPlatform::showFailure() const {
    // The window of this game is the parent, so a shell with no message boxes (the
    // off-screen driver) returns at once instead of opening one elsewhere.
    const std::string text = "The game cannot go on:\n\n" + failure();
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tamsinor", text.c_str(), window_.get()) !=
        0) {
        Log::trace(sdlError("SdlPlatform: no message box for the failure"));
    }
}

bool SdlPlatform::pumpEvents() {
    // A quit ends the draining at once and leaves later events unread, since the loop in run()
    // stops too.
    SDL_Event event;
    while (!quitting_ && SDL_PollEvent(&event) != 0) handleEvent(event);
    return !quitting_;
}

// Events handled in the switch return from it; whatever is left, mouse and finger events among it,
// falls through to the touch translation below.
void SdlPlatform::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quitting_ = true;
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            deactivate();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true);
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quitting_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Moving to a display of another density can change the pixel count while the
                // window keeps its size.
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    updateSurfaceSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Kept apart from the active state: a window that has only lost focus is still
                    // visible and goes on being drawn.
                    minimized_ = true;
                    deactivate();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimized_ = false;
                    setActive(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    deactivate();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    setActive(true);
                    break;
                default:
                    break;
            }
            return;
        case SDL_KEYDOWN:
            if (const auto key = SdlInput::key(event)) queueKey(*key);
            return;
        default:
            break;
    }
    // Asked for at each event, so a resize takes effect at once. With a 480x720 window on a
    // 960x1440 drawable, the mouse at (100, 200) is over pixel (200, 400).
    SdlInput::Sizes sizes{};
    SDL_GetWindowSize(window_.get(), &sizes.windowWidth, &sizes.windowHeight);
    SDL_GL_GetDrawableSize(window_.get(), &sizes.drawableWidth, &sizes.drawableHeight);
    if (const auto touch = input_.translate(event, sizes))
        queueTouch(touch->phase, touch->x, touch->y);
}

void SdlPlatform::present() {
    if (Renderer* r = renderer()) renderFrame(*r);
    // Swapped even with no renderer. With vsync this is where the loop waits for the display.
    SDL_GL_SwapWindow(window_.get());
}

void SdlPlatform::updateSurfaceSize() {
    // The window event carries the size in window units, so the pixels are asked for here.
    const SDL_Point size = drawableSize(window_.get());
    resizeSurface(size.x, size.y);
}

void SdlPlatform::endTouch() {
    // With no touch on, cancel() gives none and nothing is queued, so this may be called at any
    // time.
    if (const auto touch = input_.cancel()) queueTouch(touch->phase, touch->x, touch->y);
}

// One departure can bring several events, such as minimising and then losing focus; the second
// call finds no touch left to end.
void SdlPlatform::deactivate() {
    endTouch();  // a button released while away never comes back
    setActive(false);
}

// Sleeps for what is left of the floor. Without vsync a frame that took 5 ms leaves 11.67 ms, cut
// to a delay of 11. With vsync, a swap that waited 16 ms is past the 4 ms floor and adds no delay.
void SdlPlatform::pace(std::uint64_t frameStart) const {
    const double floor = vsync_ && !minimized_ ? kSyncedFrameSeconds : kUnsyncedFrameSeconds;
    const double spent =
        double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    if (spent < floor) SDL_Delay(static_cast<Uint32>((floor - spent) * 1000.0));
}

std::unique_ptr<Store> SdlPlatform::openStore(const std::string& name,
                                              const DocumentKeys& documentKeys) {
    // SDL allocates this string, so it is copied into path before SDL_free. Each store name gets a
    // file of its own in the folder.
    char* pref = SDL_GetPrefPath("Tamsinor", "tamsinor");
    if (pref == nullptr) {
        Log::warning(sdlError("SdlPlatform: no per-user data folder; store " + name +
                              " is kept in memory only"));
        // The game can still be played this way, but the values are gone when it closes.
        return std::make_unique<MemoryStore>();
    }
    const std::filesystem::path path = std::filesystem::path(pref) / (name + ".json");
    SDL_free(pref);
    // The disk never holds up a step: the writes go on a thread of their own.
    return std::make_unique<FileStore>(path, documentKeys, FileStore::Writing::Background);
}

FileExport SdlPlatform::exportFile(const std::string& fileName, const std::string& contents) {
    const auto folder = documents::desktopFolder();
    // With no folder the caller gets a failed result with a reason to show, and nothing is
    // written.
    if (!folder) return {false, {}, "no home folder to save files in"};
    return documents::write(*folder, fileName, contents);
}

void SdlPlatform::openURL(const std::string& url) {
    Log::trace("SdlPlatform: opening " + url);
    // Zero only means the system took the request, not that a page opened.
    if (SDL_OpenURL(url.c_str()) != 0) Log::warning(sdlError("SdlPlatform: cannot open " + url));
}

bool SdlPlatform::applyFullscreen(bool on) {
    // The size change that follows arrives as a window event, and the game refits to it.
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        return true;
    // False tells the host that the window did not change mode.
    Log::warning(sdlError(on ? "SdlPlatform: cannot go full screen"
                             : "SdlPlatform: cannot leave full screen"));
    return false;
}

bool SdlPlatform::loadFont(const std::string& name, const std::string& path) {
    // The constructor makes renderer_ even when it fails to start, so it is not null here.
    return renderer_->fonts().registerFile(name, path);
}

}  // namespace engine
