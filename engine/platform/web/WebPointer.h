#pragma once

#include <optional>
#include <span>

#include "engine/events/TouchEvent.h"

namespace engine {

// Turns a page's touch and mouse events on the canvas into one stream of touches in device
// pixels. The browser reports positions in CSS pixels from the canvas's corner; a HiDPI
// canvas has more device pixels than that (devicePixelRatio), so each position is scaled by
// pixels per CSS pixel first.
//
// The first finger down, or the left mouse button, makes a touch; other fingers are ignored
// until it ends, and so is the mouse while a finger is down (a tap on a phone can also bring
// mouse events made up from it). Mouse motion with no button held is a hover.
class WebPointer {
  public:
    struct Touch {
        TouchPhase phase;
        float x, y;  // device pixels
    };
    struct Finger {
        long id;
        double cssX, cssY;  // from the canvas's top-left corner
    };

    // Device pixels per CSS pixel on each axis (canvas.width / its CSS width, ...).
    void setScale(double x, double y);

    // Fingers whose state changed in a touchstart, touchmove, touchend or touchcancel.
    std::optional<Touch> fingersDown(std::span<const Finger> changed);
    std::optional<Touch> fingersMoved(std::span<const Finger> changed);
    std::optional<Touch> fingersUp(std::span<const Finger> changed);  // end or cancel

    // button: 0 left, 1 middle, 2 right.
    std::optional<Touch> mouseDown(int button, double cssX, double cssY);
    std::optional<Touch> mouseMoved(double cssX, double cssY);
    std::optional<Touch> mouseUp(int button, double cssX, double cssY);

    // Ends a touch still on (the tab was hidden mid-drag) where it was last seen.
    std::optional<Touch> cancel();
    bool touching() const { return source_ != Source::None; }

  private:
    enum class Source { None, Mouse, Finger };

    const Finger* ours(std::span<const Finger> changed) const;
    Touch at(TouchPhase phase, double cssX, double cssY);

    double scaleX_ = 1, scaleY_ = 1;
    Source source_ = Source::None;
    long finger_ = 0;
    float lastX_ = 0, lastY_ = 0;
};

}  // namespace engine
