#pragma once

#include <memory>
#include <optional>

#include "engine/display/Sprite.h"
#include "engine/display/Viewport.h"
#include "engine/events/TouchEvent.h"

namespace engine {

// Root of the display tree, sized in device pixels. It knows the game's design size and how
// that is fitted to the surface; layout asks it for the visible part. Turns raw pointer input
// into touch events: one touch at a time; the object a touch began on keeps it until it ends.
class Stage : public Sprite {
  public:
    Stage(int width, int height);

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    void setSize(int width, int height);

    // Set once, when the shell is built.
    void setDesignSize(const DesignSize& design);
    const DesignSize& designSize() const { return design_; }
    // The design fitted to the stage's size, kept up to date with it.
    const Viewport& viewport() const { return viewport_; }
    // What the surface is cleared to, under the design.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb; }
    // What fills the surface beside a letterboxed design; drawn over anything that strays
    // there, as a browser page hides what lies outside its canvas.
    std::uint32_t marginColor() const { return marginColor_; }
    void setMarginColor(std::uint32_t rgb) { marginColor_ = rgb; }

    // Pointer input in stage (device pixel) coordinates.
    void processTouch(TouchPhase phase, float x, float y);

    // Inside the visible part, a point over no touchable object hits the stage itself; the
    // margins beside a letterboxed design hit nothing.
    DisplayObject* hitTest(Point local) override;
    // The tree, then the margins over it.
    void render(Painter& painter, const Matrix& toStage, float alpha,
                BlendMode inherited) const override;

  private:
    void beginTouch(float x, float y);
    void continueTouch(TouchPhase phase, float x, float y);
    void hover(float x, float y);
    // The object behind raw if it still exists (holding it in `hold`), else nullptr.
    DisplayObject* alive(DisplayObject* raw, const std::weak_ptr<DisplayObject>& weak,
                         DisplayObjectPtr& hold);
    void dispatchTouch(DisplayObject& target, const Touch& touch);

    int width_, height_;
    DesignSize design_;
    Viewport viewport_;
    std::uint32_t color_ = 0x000000;
    std::uint32_t marginColor_ = 0x000000;
    std::optional<Touch> active_;               // a touch between began and ended
    std::weak_ptr<DisplayObject> hoverTarget_;  // for over/out
    std::weak_ptr<DisplayObject> touchTarget_;  // keeps the began target alive-checkable
    DisplayObject* hoverRaw_ = nullptr;         // identity of hoverTarget_ (the stage has no owner)
    Point lastHover_;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace engine
