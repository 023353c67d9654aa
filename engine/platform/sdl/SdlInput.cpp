/*
 * Merges mouse and finger events into one touch at a time, with source_ as the state: None until a
 * press, then Mouse or Finger until that device lets go or cancel() is called. translate() sends
 * an event to mouse() or finger(), which drop what does not fit the state, so that a Began is
 * followed by a single Ended. Points that pass go through at(), which keeps the latest for
 * cancel().
 */
#include "engine/platform/sdl/SdlInput.h"

namespace engine {
namespace {

// Window coordinates to drawable pixels (they differ on HiDPI screens).
float toPixels(int v, int windowSide, int drawableSide) {
    // A mouse at 100 in a window 480 wide with a 960-pixel drawable is at pixel 200. A window side
    // of 0 cannot be divided by, so the value then passes unscaled.
    return windowSide > 0 ? float(v) * float(drawableSide) / float(windowSide) : float(v);
}

}  // namespace

std::optional<PointerInput> SdlInput::translate(const SDL_Event& event, const Sizes& sizes) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return mouse(event, sizes);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return finger(event, sizes);
        default:
            return std::nullopt;
    }
}

std::optional<Key> SdlInput::key(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return std::nullopt;
    switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_m:
            return Key::M;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

std::optional<PointerInput> SdlInput::mouse(const SDL_Event& event, const Sizes& sizes) {
    // Mouse events made up from touches carry SDL_TOUCH_MOUSEID; the finger events count.
    const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
    if (which == SDL_TOUCH_MOUSEID) return std::nullopt;
    if (source_ == Source::Finger) return std::nullopt;

    if (event.type == SDL_MOUSEMOTION) {
        const float x = toPixels(event.motion.x, sizes.windowWidth, sizes.drawableWidth);
        const float y = toPixels(event.motion.y, sizes.windowHeight, sizes.drawableHeight);
        return at(source_ == Source::Mouse ? TouchPhase::Moved : TouchPhase::Hover, x, y);
    }
    if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
    const float x = toPixels(event.button.x, sizes.windowWidth, sizes.drawableWidth);
    const float y = toPixels(event.button.y, sizes.windowHeight, sizes.drawableHeight);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A second press while a mouse touch is on gives no second Began.
        if (source_ == Source::Mouse) return std::nullopt;
        source_ = Source::Mouse;
        return at(TouchPhase::Began, x, y);
    }
    // When cancel() has ended a drag, the late release of the button finds None here and is
    // dropped, so the stage gets no second Ended.
    if (source_ != Source::Mouse) return std::nullopt;
    source_ = Source::None;
    return at(TouchPhase::Ended, x, y);
}

std::optional<PointerInput> SdlInput::finger(const SDL_Event& event, const Sizes& sizes) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // Finger positions are normalised to the window: 0..1 across the drawable.
    const float x = f.x * float(sizes.drawableWidth);
    const float y = f.y * float(sizes.drawableHeight);
    if (event.type == SDL_FINGERDOWN) {
        if (source_ != Source::None) return std::nullopt;
        source_ = Source::Finger;
        finger_ = f.fingerId;
        return at(TouchPhase::Began, x, y);
    }
    // Only the finger that began the touch moves or ends it. A second finger is ignored, even
    // after the first has lifted, until it is put down anew.
    if (source_ != Source::Finger || f.fingerId != finger_) return std::nullopt;
    if (event.type == SDL_FINGERMOTION) return at(TouchPhase::Moved, x, y);
    source_ = Source::None;
    return at(TouchPhase::Ended, x, y);
}

std::optional<PointerInput> SdlInput::cancel() {
    if (source_ == Source::None) return std::nullopt;
    source_ = Source::None;
    return PointerInput{TouchPhase::Ended, lastX_, lastY_};
}

PointerInput SdlInput::at(TouchPhase phase, float x, float y) {
    lastX_ = x;
    lastY_ = y;
    return {phase, x, y};
}

}  // namespace engine
