/*
 * Reduces finger and mouse events to a single touch at a time. source_ records which kind of input
 * holds that touch: a down event claims it only while it is free, an up event counts only from the
 * holder, and an up or cancel() frees it. Event positions pass through at(), which scales them and
 * remembers the result for cancel().
 */
#include "engine/platform/web/WebPointer.h"

#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

void WebPointer::setScale(double x, double y) {
    // Written as !(x > 0) so that NaN is refused along with zero and negatives; the previous scale
    // then stays in force.
    if (!(x > 0) || !(y > 0) || !std::isfinite(x) || !std::isfinite(y)) {
        Log::trace("WebPointer: ignored a canvas scale of " + std::to_string(x) + " x " +
                   std::to_string(y));
        return;
    }
    scaleX_ = x;
    scaleY_ = y;
}

const WebPointer::Finger* WebPointer::ours(std::span<const Finger> changed) const {
    if (source_ != Source::Finger) return nullptr;
    for (const Finger& f : changed) {
        if (f.id == finger_) return &f;
    }
    return nullptr;
}

std::optional<WebPointer::Touch> WebPointer::fingersDown(std::span<const Finger> changed) {
    if (source_ != Source::None || changed.empty()) return std::nullopt;
    source_ = Source::Finger;
    // Of several fingers landing in one event the first is followed. The others are not queued:
    // once this one lifts, a new touch needs a fresh down event.
    finger_ = changed.front().id;
    return at(TouchPhase::Began, changed.front().cssX, changed.front().cssY);
}

std::optional<WebPointer::Touch> WebPointer::fingersMoved(std::span<const Finger> changed) {
    const Finger* f = ours(changed);
    if (f == nullptr) return std::nullopt;
    return at(TouchPhase::Moved, f->cssX, f->cssY);
}

std::optional<WebPointer::Touch> WebPointer::fingersUp(std::span<const Finger> changed) {
    const Finger* f = ours(changed);
    if (f == nullptr) return std::nullopt;
    source_ = Source::None;
    return at(TouchPhase::Ended, f->cssX, f->cssY);
}

std::optional<WebPointer::Touch> WebPointer::mouseDown(int button, double cssX, double cssY) {
    if (button != 0 || source_ != Source::None) return std::nullopt;
    source_ = Source::Mouse;
    return at(TouchPhase::Began, cssX, cssY);
}

std::optional<WebPointer::Touch> WebPointer::mouseMoved(double cssX, double cssY) {
    if (source_ == Source::Finger) return std::nullopt;
    return at(source_ == Source::Mouse ? TouchPhase::Moved : TouchPhase::Hover, cssX, cssY);
}

std::optional<WebPointer::Touch> WebPointer::mouseUp(int button, double cssX, double cssY) {
    if (button != 0 || source_ != Source::Mouse) return std::nullopt;
    source_ = Source::None;
    return at(TouchPhase::Ended, cssX, cssY);
}

std::optional<WebPointer::Touch> WebPointer::cancel() {
    if (source_ == Source::None) return std::nullopt;
    source_ = Source::None;
    // The saved position is already in device pixels, so it bypasses at(), which would scale it a
    // second time.
    return Touch{TouchPhase::Ended, lastX_, lastY_};
}

WebPointer::Touch WebPointer::at(TouchPhase phase, double cssX, double cssY) {
    lastX_ = static_cast<float>(cssX * scaleX_);
    lastY_ = static_cast<float>(cssY * scaleY_);
    return {phase, lastX_, lastY_};
}

}  // namespace engine
