#include "engine/platform/web/WebPlatform.h"

#include <GLES2/gl2.h>
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/Log.h"
#include "engine/platform/web/LocalStorageStore.h"
#include "engine/platform/web/WebKeys.h"
#include "engine/render/Renderer.h"

namespace {

// clang-format off
// Emscripten's OpenAL makes its audio contexts suspended until a page gesture; a resume
// from inside a touch or click handler is what browsers accept.
EM_JS(void, tamsinor_resume_audio, (), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (context && context.audioCtx && context.audioCtx.state !== "running") {
            context.audioCtx.resume();
        }
    }
});

// 1 when the tab opened; 0 when the browser blocked it (outside a gesture).
EM_JS(int, tamsinor_open_tab, (const char* url), {
    var tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});

// Hands bytes to the browser's download as a file of that name: null when it went, else
// the browser's error.
EM_JS(char*, tamsinor_download, (const char* name, const char* bytes, int size), {
    try {
        var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: "text/csv;charset=utf-8" });
        var address = URL.createObjectURL(blob);
        var anchor = document.createElement("a");
        anchor.href = address;
        anchor.download = UTF8ToString(name);
        anchor.style.display = "none";
        document.body.appendChild(anchor);
        anchor.click();
        anchor.remove();
        // The download has read the blob long before this.
        setTimeout(function() { URL.revokeObjectURL(address); }, 60000);
        return 0;
    } catch (e) {
        var message = String(e && e.name ? e.name + ": " + e.message : e);
        var length = lengthBytesUTF8(message) + 1;
        var copy = _malloc(length);
        stringToUTF8(message, copy, length);
        return copy;
    }
});

EM_JS(void, tamsinor_page_message, (const char* text), {
    if (text && Module.showMessage) Module.showMessage(UTF8ToString(text));
    if (!text && Module.hideMessage) Module.hideMessage();
});

// 1 when the browser says the player asked for less motion.
EM_JS(int, tamsinor_prefers_reduced_motion, (), {
    return typeof matchMedia === 'function' &&
                   matchMedia('(prefers-reduced-motion: reduce)').matches
               ? 1
               : 0;
});

// 1 while the page asks for the phone to be turned upright (Module.isTurned()).
EM_JS(int, tamsinor_page_turned, (), {
    return Module.isTurned && Module.isTurned() ? 1 : 0;
});

EM_JS(void, tamsinor_page_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, tamsinor_page_first_screen, (), {
    if (performance.mark) performance.mark("tamsinor-first-screen");
    if (Module.onFirstScreen) Module.onFirstScreen();
});

// The canvas's top-left corner in the viewport, in CSS pixels.
EM_JS(void, tamsinor_canvas_origin, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var rect = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0 };
    HEAPF64[out >> 3] = rect.left;
    HEAPF64[(out >> 3) + 1] = rect.top;
});
// clang-format on

constexpr const char* kLostMessage =
    "The graphics were lost. Waiting for the browser to give them back; if the game does not "
    "come back, reload the page.";

std::string result(EMSCRIPTEN_RESULT r) {
    return "error " + std::to_string(r);
}

void check(EMSCRIPTEN_RESULT r, const char* what) {
    if (r != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::Log::warning(std::string("WebPlatform: no ") + what + " events (" + result(r) +
                             ")");
    }
}

}  // namespace

namespace engine {
namespace {

WebPlatform& self(void* p) {
    return *static_cast<WebPlatform*>(p);
}

}  // namespace

CanvasSize WebPlatform::measure(const std::string& canvas, int maxSide) {
    double cssWidth = 0, cssHeight = 0;
    const EMSCRIPTEN_RESULT r =
        emscripten_get_element_css_size(canvas.c_str(), &cssWidth, &cssHeight);
    if (r != EMSCRIPTEN_RESULT_SUCCESS) {
        Log::warning("WebPlatform: no size of " + canvas + " (" + result(r) + ")");
    }
    return CanvasSize::fit(cssWidth, cssHeight, emscripten_get_device_pixel_ratio(), maxSide);
}

std::unique_ptr<WebPlatform> WebPlatform::create(const Options& options, std::string* error) {
    auto fail = [error](const std::string& message) {
        Log::trace("WebPlatform: " + message);  // the caller reports it, from error
        if (error != nullptr) *error = message;
        return nullptr;
    };
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // the canvas is opaque: nothing of the page shows through
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(options.canvas.c_str(), &attributes);
    if (context <= 0) {
        return fail("cannot create a WebGL 1 context on " + options.canvas + " (" +
                    result(static_cast<EMSCRIPTEN_RESULT>(context)) + ")");
    }
    if (const EMSCRIPTEN_RESULT r = emscripten_webgl_make_context_current(context);
        r != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_webgl_destroy_context(context);
        return fail("cannot make the WebGL context current (" + result(r) + ")");
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::trace(std::string("WebPlatform: ") + (version ? version : "no GL version") + " on " +
               (gpu ? gpu : "an unknown renderer"));
    std::array<GLint, 2> viewport{4096, 4096};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport.data());
    const int maxSide = std::max(1, std::min(viewport[0], viewport[1]));
    const CanvasSize size = measure(options.canvas, maxSide);
    return std::make_unique<WebPlatform>(Passkey{}, options, context, size, maxSide);
}

WebPlatform::WebPlatform(Passkey, const Options& options, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context,
                         CanvasSize size, int maxSide)
    : Host(size.width, size.height, std::nullopt, options.design),
      options_(options),
      context_(context),
      size_(size),
      maxSide_(maxSide),
      // OpenAL on Web Audio, else silence (a browser with no Web Audio).
      audio_(createAudioBackend(false)),
      fetcher_(std::make_shared<WebFileFetcher>(options_.assetRoot)) {
    emscripten_set_canvas_element_size(options_.canvas.c_str(), size_.width, size_.height);
    pointer_.setScale(size_.scaleX, size_.scaleY);
    setAudio(audio_.get());
    startRenderer();
    listen();
    Log::trace("WebPlatform: canvas " + std::to_string(size_.width) + "x" +
               std::to_string(size_.height) + " pixels, assets in " + options_.assetRoot);
}

WebPlatform::~WebPlatform() {
    stopApplication();
    emscripten_html5_remove_all_event_listeners();
    setRenderer(nullptr);
    setAudio(nullptr);
    renderer_.reset();
    emscripten_webgl_destroy_context(context_);
}

void WebPlatform::listen() {
    // Each is registered once: a second registration would add a second handler.
    const char* canvas = options_.canvas.c_str();
    check(emscripten_set_touchstart_callback(canvas, this, EM_FALSE, onTouch), "touchstart");
    check(emscripten_set_touchmove_callback(canvas, this, EM_FALSE, onTouch), "touchmove");
    check(emscripten_set_touchend_callback(canvas, this, EM_FALSE, onTouch), "touchend");
    check(emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, onTouch), "touchcancel");
    check(emscripten_set_mousedown_callback(canvas, this, EM_FALSE, onMouse), "mousedown");
    check(emscripten_set_mousemove_callback(canvas, this, EM_FALSE, onMouse), "mousemove");
    // A button released off the canvas still ends the touch.
    check(emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse),
          "mouseup");
    check(emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey),
          "keydown");
    check(emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize),
          "resize");
    // Desktop browsers have no orientation events; resize covers them there.
    if (emscripten_set_orientationchange_callback(this, EM_FALSE, onOrientation) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
        Log::trace("WebPlatform: no orientation events; following resizes only");
    }
    check(emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility),
          "visibilitychange");
    check(emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE, onContextLost),
          "webglcontextlost");
    check(emscripten_set_webglcontextrestored_callback(canvas, this, EM_FALSE, onContextRestored),
          "webglcontextrestored");
}

void WebPlatform::run(const ApplicationFactory& factory) {
    startApplication(factory);
    // 0 frames per second: on requestAnimationFrame. Simulating an endless loop unwinds
    // main() without destroying its objects, which the callbacks go on using.
    emscripten_set_main_loop_arg(frame, this, 0, EM_TRUE);
    __builtin_unreachable();
}

void WebPlatform::frame(void* p) {
    WebPlatform& platform = self(p);
    try {
        platform.step();
    } catch (const std::exception& e) {
        Log::error(std::string("WebPlatform: a frame failed: ") + e.what());
    }
}

void WebPlatform::step() {
    if (!failure().empty()) {
        // The page says why in place of the game, and the game stops.
        tamsinor_page_message(("The game cannot go on: " + failure()).c_str());
        emscripten_cancel_main_loop();
        stopApplication();
        return;
    }
    const double now = emscripten_get_now();
    // A tab in the background gets no frames; the loop clamps the gap when it comes back.
    const double seconds = lastFrameMs_ < 0 ? 0 : (now - lastFrameMs_) / 1000.0;
    lastFrameMs_ = now;
    updateSurfaceSize();  // also catches a devicePixelRatio change (zoom, another screen)
    // Under the page's "turn upright" message the game waits as in a hidden tab: no time
    // passes, no sound plays, nothing is drawn.
    if (const bool turned = tamsinor_page_turned() != 0; turned != turned_) {
        turned_ = turned;
        if (turned_) queue(pointer_.cancel());
        setActive(!hidden_ && !turned_);
    }
    if (turned_) {
        lastFrameMs_ = -1;
        return;
    }
    advanceRealTime(seconds);
    if (Renderer* r = renderer(); r != nullptr && !contextLost_) {
        renderFrame(*r);
        if (!firstFrameShown_) {
            firstFrameShown_ = true;
            tamsinor_page_first_frame();
        }
    }
}

void WebPlatform::updateSurfaceSize() {
    const CanvasSize size = measure(options_.canvas, maxSide_);
    if (size == size_) return;
    size_ = size;
    emscripten_set_canvas_element_size(options_.canvas.c_str(), size_.width, size_.height);
    pointer_.setScale(size_.scaleX, size_.scaleY);
    resizeSurface(size_.width, size_.height);
}

void WebPlatform::queue(const std::optional<WebPointer::Touch>& touch) {
    if (touch) queueTouch(touch->phase, touch->x, touch->y);
}

void WebPlatform::userGesture(bool resumeSound) {
    if (resumeSound) tamsinor_resume_audio();
    if (!pendingUrl_.empty()) {
        const std::string url = std::exchange(pendingUrl_, {});
        if (tamsinor_open_tab(url.c_str()) == 0) Log::warning("WebPlatform: cannot open " + url);
    }
}

EM_BOOL WebPlatform::onTouch(int type, const EmscriptenTouchEvent* event, void* p) {
    WebPlatform& platform = self(p);
    std::vector<WebPointer::Finger> changed;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (t.isChanged) changed.push_back({t.identifier, double(t.targetX), double(t.targetY)});
    }
    WebPointer& pointer = platform.pointer_;
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            platform.queue(pointer.fingersDown(changed));
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            platform.queue(pointer.fingersMoved(changed));
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            platform.queue(pointer.fingersUp(changed));
            platform.userGesture(true);
            break;
        default:  // touchcancel: the browser took the touch over
            platform.queue(pointer.fingersUp(changed));
            break;
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL WebPlatform::onMouse(int type, const EmscriptenMouseEvent* event, void* p) {
    WebPlatform& platform = self(p);
    std::array<double, 2> origin{0, 0};
    tamsinor_canvas_origin(platform.options_.canvas.c_str(), origin.data());
    const double x = double(event->clientX) - origin[0];
    const double y = double(event->clientY) - origin[1];
    WebPointer& pointer = platform.pointer_;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            platform.queue(pointer.mouseDown(event->button, x, y));
            platform.userGesture(true);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            platform.queue(pointer.mouseUp(event->button, x, y));
            platform.userGesture(false);
            return EM_FALSE;  // the page's own controls still see releases
        default:
            platform.queue(pointer.mouseMoved(x, y));
            return EM_FALSE;
    }
}

EM_BOOL WebPlatform::onResize(int, const EmscriptenUiEvent*, void* p) {
    self(p).updateSurfaceSize();
    return EM_FALSE;
}

EM_BOOL WebPlatform::onOrientation(int, const EmscriptenOrientationChangeEvent*, void* p) {
    self(p).updateSurfaceSize();
    return EM_FALSE;
}

EM_BOOL WebPlatform::onKey(int, const EmscriptenKeyboardEvent* event, void* p) {
    const auto key = gameKey({event->key, event->repeat != 0, event->ctrlKey != 0,
                              event->altKey != 0, event->metaKey != 0});
    if (!key) return EM_FALSE;  // the browser's, as it would be without the game
    self(p).queueKey(*key);
    return EM_TRUE;
}

EM_BOOL WebPlatform::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* p) {
    WebPlatform& platform = self(p);
    platform.hidden_ = event->hidden;
    // A finger lifted while away never comes.
    if (platform.hidden_) platform.queue(platform.pointer_.cancel());
    platform.setActive(!platform.hidden_ && !platform.turned_);
    return EM_FALSE;
}

EM_BOOL WebPlatform::onContextLost(int, const void*, void* p) {
    WebPlatform& platform = self(p);
    Log::warning("WebPlatform: the WebGL context was lost; drawing stops until it is restored");
    platform.contextLost_ = true;
    platform.stopRenderer();
    tamsinor_page_message(kLostMessage);
    return EM_TRUE;  // tells the browser we want it back
}

EM_BOOL WebPlatform::onContextRestored(int, const void*, void* p) {
    WebPlatform& platform = self(p);
    Log::trace("WebPlatform: the WebGL context is back; uploading the textures again");
    platform.contextLost_ = false;
    emscripten_webgl_make_context_current(platform.context_);
    platform.startRenderer();
    tamsinor_page_message(nullptr);
    return EM_TRUE;
}

void WebPlatform::startRenderer() {
    // A new renderer owns none of the old GL objects: textures upload again when drawn.
    renderer_ = std::make_unique<Renderer>();
    if (!renderer_->isReady()) {
        Log::error("WebPlatform: the renderer did not start; nothing will be drawn");
        renderer_.reset();
        setRenderer(nullptr);
        return;
    }
    renderer_->prepare(size_.width, size_.height);
    for (const auto& [name, path] : fonts()) {
        if (!renderer_->fonts().registerFile(name, path))
            Log::warning("WebPlatform: font " + name + " not usable again");
    }
    setRenderer(renderer_.get());
    // Every frame drains the upload queue first: loading waits for its textures (through a
    // lost context too, until this renderer comes back).
    uploadQueue()->setDrainedEveryFrame(true);
}

void WebPlatform::stopRenderer() {
    setRenderer(nullptr);
    renderer_.reset();  // deleting GL objects of a lost context does nothing
}

std::unique_ptr<Store> WebPlatform::openStore(const std::string& name,
                                              const DocumentKeys& documentKeys) {
    storeNames_.push_back(name);
    return std::make_unique<LocalStorageStore>(name, documentKeys);
}

void WebPlatform::firstScreenShown() {
    tamsinor_page_first_screen();
}

bool WebPlatform::prefersReducedMotion() const {
    return tamsinor_prefers_reduced_motion() != 0;
}

void WebPlatform::openURL(const std::string& url) {
    // A page among the assets is served beside the game at the same path.
    static constexpr std::string_view kFile = "file://";
    std::string address = url;
    if (url.starts_with(kFile)) {
        address = WebFileFetcher::urlFor(options_.assetRoot, url.substr(kFile.size()));
        if (address.empty()) {
            Log::warning("WebPlatform: cannot open " + url + ": not a file of the page");
            return;
        }
    }
    Log::trace("WebPlatform: opening " + address);
    // Game code runs on animation frames, where a browser may refuse a new tab (a touch
    // counts as a gesture only once it ends): then the next gesture opens it.
    if (tamsinor_open_tab(address.c_str()) == 0) pendingUrl_ = address;
}

FileExport WebPlatform::exportFile(const std::string& fileName, const std::string& contents) {
    if (!documents::isPlainFileName(fileName)) {
        return {false, {}, "the name is not a plain file name"};
    }
    char* failure =
        tamsinor_download(fileName.c_str(), contents.data(), static_cast<int>(contents.size()));
    if (failure == nullptr) {
        Log::trace("WebPlatform: downloading " + fileName);
        return {true, fileName, {}, true};
    }
    const std::string why = failure;
    std::free(failure);
    return {false, {}, "the browser refused the download (" + why + ")"};
}

bool WebPlatform::loadFont(const std::string& name, const std::string& path) {
    if (!renderer_) return true;  // remembered; registered when a renderer starts
    return renderer_->fonts().registerFile(name, path);
}

}  // namespace engine
