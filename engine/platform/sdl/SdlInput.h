#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "engine/events/KeyboardEvent.h"
#include "engine/events/TouchEvent.h"

namespace engine {

// A pointer event as the stage takes it: a phase at a point in drawable (device) pixels.
struct PointerInput {
    TouchPhase phase;
    float x, y;
};

// Turns SDL's mouse and finger events into one stream of touches. The left mouse button and
// the first finger down each make a touch; mouse motion with no button held is a hover.
// While a touch is on, the other device is ignored, and so are the mouse events SDL
// synthesises from fingers (they would double every tap).
class SdlInput {
  public:
    struct Sizes {
        int windowWidth, windowHeight;      // SDL's window coordinates (mouse events)
        int drawableWidth, drawableHeight;  // pixels of the GL surface
    };

    std::optional<PointerInput> translate(const SDL_Event& event, const Sizes& sizes);
    // The key of a key press the game has a use for; none for others and for a held key's
    // repeats. Return and the keypad's Enter are Enter; a phone's back button is Escape.
    static std::optional<Key> key(const SDL_Event& event);
    // Ends a touch still on (the window lost focus mid-drag), where it was last seen.
    std::optional<PointerInput> cancel();
    bool touching() const { return source_ != Source::None; }

  private:
    enum class Source { None, Mouse, Finger };

    std::optional<PointerInput> mouse(const SDL_Event& event, const Sizes& sizes);
    std::optional<PointerInput> finger(const SDL_Event& event, const Sizes& sizes);
    PointerInput at(TouchPhase phase, float x, float y);

    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
    float lastX_ = 0, lastY_ = 0;
};

}  // namespace engine
