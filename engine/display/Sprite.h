#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

// Container of display objects, with an optional clip rectangle in its own coordinates.
class Sprite : public DisplayObject {
  public:
    ~Sprite() override;

    // Adding a child that has another parent moves it here.
    void addChild(const DisplayObjectPtr& child);
    void addChildAt(const DisplayObjectPtr& child, int index);  // index clamped to [0, n]
    void removeChild(const DisplayObjectPtr& child);            // no-op if not a child
    void removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    DisplayObjectPtr getChildAt(int index) const;         // nullptr when out of range
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    void setChildIndex(const DisplayObjectPtr& child, int index);
    bool contains(const DisplayObject* object) const;  // itself or a descendant
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    // Stable sort: equal children keep their order. compare(a, b) < 0 puts a first.
    void sortChildren(
        const std::function<int(const DisplayObject&, const DisplayObject&)>& compare);

    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> r) { clipRect_ = r; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter, const Matrix& toStage, float alpha,
                BlendMode inherited) const override;

  private:
    // A child taken out while the sprite draws stays alive until the drawing is done.
    void keepWhileDrawing(DisplayObjectPtr child);

    std::vector<DisplayObjectPtr> children_;
    mutable int drawing_ = 0;  // nesting of render calls now running
    mutable std::vector<DisplayObjectPtr> removedWhileDrawing_;
    std::optional<Rectangle> clipRect_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
