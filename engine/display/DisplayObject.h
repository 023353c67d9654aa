#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/display/Geometry.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

class Sprite;
class Stage;
class Painter;

enum class BlendMode { Auto, Normal, Erase };  // Auto: as the parent

// Base of the display tree. Objects are held by shared_ptr; a container owns its children.
// Rotation is in radians. Bounds and transforms take a target space; nullptr means the root
// of the tree the object is in (the stage when it is on one).
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject() = default;
    ~DisplayObject() override;

    float x() const { return x_; }
    float y() const { return y_; }
    void setX(float v) {
        x_ = v;
        matrixDirty_ = true;
    }
    void setY(float v) {
        y_ = v;
        matrixDirty_ = true;
    }
    void setPosition(float x, float y) {
        x_ = x;
        y_ = y;
        matrixDirty_ = true;
    }
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    void setPivotX(float v) {
        pivotX_ = v;
        matrixDirty_ = true;
    }
    void setPivotY(float v) {
        pivotY_ = v;
        matrixDirty_ = true;
    }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float v) {
        scaleX_ = v;
        matrixDirty_ = true;
    }
    void setScaleY(float v) {
        scaleY_ = v;
        matrixDirty_ = true;
    }
    void setScale(float v) {
        scaleX_ = scaleY_ = v;
        matrixDirty_ = true;
    }
    float rotation() const { return rotation_; }
    void setRotation(float radians);  // normalised to [-pi, pi]
    float alpha() const { return alpha_; }
    void setAlpha(float v);  // clamped to [0, 1]
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) { blendMode_ = m; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    Sprite* parent() const { return parent_; }
    const DisplayObject* root() const;  // topmost ancestor (itself when it has no parent)
    Stage* stage() const;               // the stage it is on, or nullptr
    void removeFromParent();

    // Local space to the parent's space; kept until a property it depends on changes.
    const Matrix& transformationMatrix() const {
        if (matrixDirty_) updateMatrix();
        return matrix_;
    }
    // Local space to the space of targetSpace (nullptr: the root's space).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const = 0;
    // Bounds in the parent's space; setting them scales the object.
    float width() const;
    float height() const;
    void setWidth(float w);
    void setHeight(float h);

    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // Topmost visible, touchable object under a point given in local coordinates, or nullptr.
    virtual DisplayObject* hitTest(Point local);

    // Draws the object; toStage maps local coordinates to stage pixels (the object's own
    // transform included), alpha is the opacity of its parents and inherited their blend mode.
    // The object applies its own visibility, alpha and blend mode.
    virtual void render(Painter& painter, const Matrix& toStage, float alpha,
                        BlendMode inherited) const = 0;

    std::shared_ptr<DisplayObject> sharedFromThis() { return shared_from_this(); }

  protected:
    EventDispatcher* bubbleParent() const override;
    std::shared_ptr<const void> keepAlive() const override;

    // Opacity and blend mode to draw with, or none when the object is hidden.
    struct RenderState {
        float alpha;
        BlendMode mode;
    };
    // (Here, not in the source: every object drawn asks, every frame.)
    std::optional<RenderState> renderState(float parentAlpha, BlendMode inherited) const {
        const float alpha = parentAlpha * alpha_;
        if (!visible_ || !(alpha > 0)) return std::nullopt;
        BlendMode mode = blendMode_ == BlendMode::Auto ? inherited : blendMode_;
        if (mode == BlendMode::Auto) mode = BlendMode::Normal;
        return RenderState{alpha, mode};
    }
    // Bounds of a rectangle in local units, seen from targetSpace.
    Rectangle boundsOfLocal(const Rectangle& local, const DisplayObject* targetSpace) const;

  private:
    friend class Sprite;
    void updateMatrix() const;
    Sprite* parent_ = nullptr;
    float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    float alpha_ = 1;
    bool visible_ = true, touchable_ = true;
    BlendMode blendMode_ = BlendMode::Auto;
    std::string name_;
    mutable Matrix matrix_;
    mutable bool matrixDirty_ = true;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
