/*
 * Turns raw pointer input into touch events and draws the tree with its margins on top.
 * processTouch drops unusable positions, then hands over to beginTouch, continueTouch or hover,
 * which build a Touch, store the new state and dispatch last. That order matters because listeners
 * may destroy objects or send more input. Targets are remembered as a raw pointer for identity and
 * a weak one to tell whether the object still exists; alive() joins the two. Every change of size
 * or design refits viewport_, which hitTest and render both rely on.
 */
#include "engine/display/Stage.h"

#include <cmath>

#include "engine/display/Painter.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

int checkedSize(int v, const char* what) {
    if (v >= 0) return v;
    ENGINE_MISUSE(std::string("Stage: negative ") + what + " " + std::to_string(v) + "; using 0");
    return 0;
}

}  // namespace

// viewport_ is declared after width_, height_ and design_, so those are set before fitDesign reads
// them. Reordering the fields would break this.
Stage::Stage(int width, int height)
    : width_(checkedSize(width, "width")),
      height_(checkedSize(height, "height")),
      viewport_(fitDesign(design_, width_, height_)) {}

void Stage::setSize(int width, int height) {
    width_ = checkedSize(width, "width");
    height_ = checkedSize(height, "height");
    viewport_ = fitDesign(design_, width_, height_);
}

void Stage::setDesignSize(const DesignSize& design) {
    design_ = design;
    viewport_ = fitDesign(design_, width_, height_);
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (!Rectangle{0, 0, float(width_), float(height_)}.contains(local.x, local.y)) return nullptr;
    // A 200 x 300 letterboxed design on a 400 x 300 surface covers pixels 100 to 299 across, so x
    // = 50 is on the stage but hits nothing.
    if (!viewport_.showsPixel(local.x, local.y)) return nullptr;
    DisplayObject* hit = Sprite::hitTest(local);
    return hit != nullptr ? hit : this;
}

void Stage::render(Painter& painter, const Matrix& toStage, float alpha,
                   BlendMode inherited) const {
    Sprite::render(painter, toStage, alpha, inherited);
    const Viewport& v = viewport_;
    const auto left = static_cast<float>(v.pixelX), top = static_cast<float>(v.pixelY);
    const auto right = static_cast<float>(v.pixelX + v.pixelWidth);
    const auto bottom = static_cast<float>(v.pixelY + v.pixelHeight);
    const auto w = static_cast<float>(width_), h = static_cast<float>(height_);
    // In that same 400 x 300 case the left and right strips are 100 wide, while those above and
    // below have no height and are skipped. When the visible part covers the whole surface, all
    // four are empty.
    const Rectangle margins[] = {
        {0, 0, left, h},                           // left
        {right, 0, w - right, h},                  // right
        {left, 0, right - left, top},              // above
        {left, bottom, right - left, h - bottom},  // below
    };
    // Margins are opaque whatever the alpha argument, and are drawn even when Sprite::render
    // returns early.
    const std::uint32_t color = premultipliedColor(marginColor_, 1);
    for (const Rectangle& m : margins) {
        if (m.width > 0 && m.height > 0)
            drawRectangle(painter, toStage, m, nullptr, color, BlendMode::Normal);
    }
}

void Stage::processTouch(TouchPhase phase, float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        Log::warning("Stage: ignoring a touch at a position that is not a number");
        return;
    }
    switch (phase) {
        case TouchPhase::Began:
            beginTouch(x, y);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Ended:
            continueTouch(phase, x, y);
            break;
        case TouchPhase::Hover:
            hover(x, y);
            break;
    }
}

void Stage::beginTouch(float x, float y) {
    if (active_) {
        Log::trace("Stage: a touch began before the previous one ended; ending that one first");
        // Ended at its last known position, since the new point belongs to the new touch.
        continueTouch(TouchPhase::Ended, active_->globalX, active_->globalY);
    }
    DisplayObject* hit = hitTest({x, y});
    // Keeps the target alive through the dispatch below. It is null for an object without a shared
    // owner.
    const DisplayObjectPtr hold = hit != nullptr ? hit->weak_from_this().lock() : nullptr;
    Touch touch;
    touch.phase = TouchPhase::Began;
    touch.globalX = touch.previousGlobalX = x;
    touch.globalY = touch.previousGlobalY = y;
    touch.target = hit;
    // Stored before dispatching, so a listener that feeds in more input finds this touch active.
    active_ = touch;
    touchTarget_ = hold;
    if (hit != nullptr) dispatchTouch(*hit, touch);
}

void Stage::continueTouch(TouchPhase phase, float x, float y) {
    if (!active_) return;  // a move or release without a press (pressed outside the window)
    Touch touch = *active_;
    touch.phase = phase;
    touch.previousGlobalX = touch.globalX;
    touch.previousGlobalY = touch.globalY;
    touch.globalX = x;
    touch.globalY = y;
    DisplayObjectPtr hold;
    DisplayObject* target = alive(touch.target, touchTarget_, hold);
    if (target == nullptr && touch.target != nullptr) {
        Log::trace("Stage: the object a touch began on is gone; the touch goes nowhere");
        // On a move this is saved back into active_, so the trace appears once per touch and a new
        // object at the old address is not taken for the target.
        touch.target = nullptr;
    }
    // Cleared before dispatching, so a listener that starts a new touch on Ended does not end this
    // one twice.
    if (phase == TouchPhase::Ended) {
        active_.reset();
        touchTarget_.reset();
    } else {
        active_ = touch;
    }
    if (target != nullptr) dispatchTouch(*target, touch);
}

void Stage::hover(float x, float y) {
    if (active_) {
        Log::trace("Stage: a hover arrived during a touch; ending the touch first");
        continueTouch(TouchPhase::Ended, x, y);
    }
    DisplayObject* hit = hitTest({x, y});
    const DisplayObjectPtr hold = hit != nullptr ? hit->weak_from_this().lock() : nullptr;
    DisplayObjectPtr previousHold;
    // Must be read before hoverRaw_ and hoverTarget_ are overwritten below.
    DisplayObject* previous = alive(hoverRaw_, hoverTarget_, previousHold);
    Touch touch;
    touch.phase = TouchPhase::Hover;
    touch.globalX = x;
    touch.globalY = y;
    // Without a previous object there is no movement to report, so the previous position equals
    // the current one: entering at x = 40 gives 40 for both.
    touch.previousGlobalX = previous != nullptr ? lastHover_.x : x;
    touch.previousGlobalY = previous != nullptr ? lastHover_.y : y;
    touch.target = hit;
    hoverRaw_ = hit;
    hoverTarget_ = hold;
    lastHover_ = {x, y};
    // The object the pointer left hears of it too; its getTouch() finds nothing.
    if (previous != nullptr && previous != hit) dispatchTouch(*previous, touch);
    if (hit != nullptr) dispatchTouch(*hit, touch);
}

// raw is only compared, not dereferenced, because it may dangle. The result is usable for as long
// as the caller keeps hold.
DisplayObject* Stage::alive(DisplayObject* raw, const std::weak_ptr<DisplayObject>& weak,
                            DisplayObjectPtr& hold) {
    if (raw == nullptr) return nullptr;
    if (raw == this) return this;  // the stage may have no shared owner
    hold = weak.lock();
    return hold.get();
}

void Stage::dispatchTouch(DisplayObject& target, const Touch& touch) {
    TouchEvent event(touch);
    target.dispatchEvent(event);
}

}  // namespace engine
