/*
 * Runs the part of a game that is the same in every shell. A Session holds what one application
 * run uses, while the Host around it keeps what outlasts the run, such as surface size, fonts,
 * reserved pages and seed. The frame loop calls the session's step, which calls back into the Host
 * to deliver input, dispatch the frame event and update sound. startApplication() builds the game
 * on the current session, and resetSession() stops it and puts a new session in place.
 */
#include "engine/platform/Host.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

Random makeRandom(const std::optional<std::uint64_t>& seed) {
    return seed ? Random(*seed) : Random();
}

int checkedSide(int v, const char* what) {
    if (v >= 1) return v;
    Log::trace(std::string("Host: surface ") + what + " of " + std::to_string(v) +
               " pixels; using 1");
    return 1;
}

}  // namespace

// The lambdas capture the host and this session's address, so a session must stay where it was
// built; the Host holds it by unique_ptr. The host's session_ does not point here yet while this
// runs, so the body uses its own stage and not host.stage().
Host::Session::Session(Host& host, int width, int height)
    : stage(std::make_shared<Stage>(width, height)),
      overlay(std::make_shared<Overlay>(juggler)),
      logic(FrameLoop::composeStep({
          .deliverInput = [&host] { host.deliverInput(); },
          .emitFrame = [&host] { host.dispatchEventWith(ENTER_FRAME); },
          .advanceJuggler = [this] { juggler.advanceTime(FrameLoop::kStepSeconds); },
          .fireTimers = [this] { timers.advanceTo(clock.now()); },
      })),
      loop(clock, [&host, this] {
          logic();
          host.updateSound();
      }) {
    stage->setDesignSize(host.design_);
}

Host::Host(int surfaceWidth, int surfaceHeight, std::optional<std::uint64_t> seed,
           DesignSize design)
    : width_(checkedSide(surfaceWidth, "width")),
      height_(checkedSide(surfaceHeight, "height")),
      seed_(seed),
      design_(design),
      random_(makeRandom(seed)),
      session_(std::make_unique<Session>(*this, width_, height_)) {
    layoutOverlay();
}

Host::~Host() {
    stopApplication();
}

AudioBackend& Host::audio() {
    if (audio_ == nullptr) throw std::logic_error("Host: the shell has set no sound backend");
    return *audio_;
}

// Registering a name again drops its old entry and appends the new one, so the list holds one path
// per name. A font that fails to load leaves the list as it was.
bool Host::registerFont(const std::string& name, const std::string& path) {
    const bool ok = loadFont(name, path);
    if (ok) {
        std::erase_if(fonts_, [&](const auto& font) { return font.first == name; });
        fonts_.emplace_back(name, path);
    }
    return ok;
}

// The list is kept even with no renderer set, so that setRenderer() can make the pages later. Each
// call replaces the previous list.
void Host::reservePages(const std::vector<PageSpec>& pages, bool mipmapped) {
    pages_ = pages;
    pagesMipmapped_ = mipmapped;
    if (makePages_) makePages_(pages_, pagesMipmapped_);
}

bool Host::loadFont(const std::string&, const std::string&) {
    return true;
}

void Host::updateSound() {
    // Once the step's logic has started its playbacks, finished ones are retired.
    if (audio_ != nullptr) audio_->update(FrameLoop::kStepSeconds);
}

void Host::queueTouch(TouchPhase phase, float x, float y) {
    session_->input.push_back({phase, x, y});
}

void Host::queueKey(Key key) {
    session_->keys.push_back(key);
}

void Host::deliverInput() {
    // Input queued by a handler goes to the other buffer and waits for the next step, like
    // any other input. (Sessions are reset by the shell between steps, never inside one.)
    Session& session = *session_;
    std::swap(session.input, session.delivering);
    std::swap(session.keys, session.deliveringKeys);
    if (!session.delivering.empty()) {
        // This copy of the pointer keeps the stage alive until the last touch is handled.
        const StagePtr stage = session.stage;
        for (const auto& touch : session.delivering)
            stage->processTouch(touch.phase, touch.x, touch.y);
    }
    for (const Key key : session.deliveringKeys) {
        KeyboardEvent event(key);
        dispatchEvent(event);
    }
    // The next swap turns these into the queues, so they must be empty by then, or input already
    // handled would be delivered again.
    session.delivering.clear();
    session.deliveringKeys.clear();
}

void Host::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (!applyFullscreen(on)) return;
    fullscreen_ = on;
    Log::trace(on ? "Host: full screen" : "Host: windowed");
}

bool Host::applyFullscreen(bool) {
    Log::trace("Host: this shell has no full screen");
    return false;
}

void Host::resizeSurface(int width, int height) {
    width = checkedSide(width, "width");
    height = checkedSide(height, "height");
    // Compared after raising, so 0x0 on a 1x1 surface is no change and dispatches nothing.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // The stage is resized first because layoutOverlay() reads its viewport. The event goes last,
    // so listeners find the new size and a fitted overlay.
    session_->stage->setSize(width_, height_);
    layoutOverlay();
    Log::trace("Host: surface " + std::to_string(width_) + "x" + std::to_string(height_));
    dispatchEventWith(RESIZE);
}

void Host::layoutOverlay() {
    // The overlay is drawn in design units, like the game's root.
    const Viewport& v = session_->stage->viewport();
    Overlay& o = *session_->overlay;
    o.setScale(static_cast<float>(v.scale));
    o.setPosition(static_cast<float>(v.originX), static_cast<float>(v.originY));
    o.layout(v);
}

void Host::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    Log::trace(active ? "Host: activate" : "Host: deactivate");
    dispatchEventWith(active ? ACTIVATE : DEACTIVATE);
}

void Host::startApplication(const ApplicationFactory& factory) {
    stopApplication();
    if (!factory) {
        ENGINE_MISUSE("Host: no application to start");
        return;
    }
    failure_.clear();
    std::string why;
    try {
        app_ = factory(*this);
        return;
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "an unknown exception";
    }
    app_.reset();
    // A factory that threw may already have added listeners that capture parts of the unfinished
    // application.
    removeAllEventListeners();
    fail("the game failed to start: " + why);
}

void Host::fail(const std::string& reason) {
    Log::error(reason);
    // An empty failure_ means all is well, so an empty reason is stored as a text of its own.
    if (failure_.empty()) failure_ = reason.empty() ? "unknown failure" : reason;
}

void Host::stopApplication() {
    // The application goes before the listeners, so its destructor still finds the platform and
    // session in place.
    app_.reset();
    removeAllEventListeners();
}

void Host::resetSession() {
    stopApplication();
    session_.reset();  // the old stage and juggler go before the new ones exist
    // Reseeding makes the next run draw the same sequence as the first; without a seed the source
    // simply carries on.
    if (seed_) random_.reseed(*seed_);
    session_ = std::make_unique<Session>(*this, width_, height_);
    layoutOverlay();
}

}  // namespace engine
