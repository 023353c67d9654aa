/*
 * Keeps placement for everything in the display tree and answers questions of space: matrices
 * between objects, measured sizes and hit tests. Setters store fields and mark the cached matrix
 * stale, and the next read through transformationMatrix() rebuilds it. Conversions between objects
 * climb parent links to a common ancestor and come down by an inverse. Sizes are not stored: they
 * are measured through getBounds(), and setting one solves for the scale that gives it.
 */
#include "engine/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

int depthOf(const DisplayObject* o) {
    int depth = 0;
    for (; o->parent() != nullptr; o = o->parent()) ++depth;
    return depth;
}

// Local space of `from` to the space of its ancestor `ancestor` (nullptr: through the root).
Matrix matrixUpTo(const DisplayObject* from, const DisplayObject* ancestor) {
    // Each parent's step is appended after the ones below it, so the object's own matrix acts
    // first.
    Matrix m;
    for (const DisplayObject* o = from; o != nullptr && o != ancestor; o = o->parent()) {
        m = m.then(o->transformationMatrix());
    }
    return m;
}

// Brings both to the same depth first, so that climbing in step meets at the lowest shared
// ancestor.
const DisplayObject* commonAncestor(const DisplayObject* a, const DisplayObject* b) {
    int da = depthOf(a), db = depthOf(b);
    for (; da > db; --da) a = a->parent();
    for (; db > da; --db) b = b->parent();
    while (a != b) {
        a = a->parent();
        b = b->parent();
    }
    return a;  // nullptr when they are in different trees
}

// Scale that makes a measured extent `wanted` long, keeping a mirror's sign.
template <typename Measure>
void fitScale(float wanted, float& scale, Measure measure) {
    if (!std::isfinite(wanted)) {
        ENGINE_MISUSE("DisplayObject: ignoring a size that is not a number");
        return;
    }
    if (!std::isfinite(scale) || std::abs(scale) < 1e-8f) scale = 1;
    // Measured 50 at scale 0.5 means 100 unscaled, so wanting 200 gives scale 2, or -2 if it was
    // -0.5. An unscaled extent of 0 offers nothing to solve for.
    const float unscaled = std::abs(measure() / scale);
    if (unscaled > 0) scale = std::copysign(wanted / unscaled, scale);
}

}  // namespace

DisplayObject::~DisplayObject() = default;

void DisplayObject::setRotation(float radians) {
    if (!std::isfinite(radians)) {
        ENGINE_MISUSE("DisplayObject '" + name_ + "': ignoring a rotation that is not a number");
        return;
    }
    // Three quarters of a turn becomes minus a quarter, and 2 pi becomes exactly 0, which lets
    // updateMatrix() skip the trigonometry.
    rotation_ = std::remainder(radians, 2 * std::numbers::pi_v<float>);
    matrixDirty_ = true;
}

void DisplayObject::setAlpha(float v) {
    if (std::isnan(v)) {
        ENGINE_MISUSE("DisplayObject '" + name_ + "': ignoring an alpha that is not a number");
        return;
    }
    alpha_ = std::clamp(v, 0.0f, 1.0f);
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return o;
}

Stage* DisplayObject::stage() const {
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root()));
}

void DisplayObject::removeFromParent() {
    // The parent may hold the last reference, so this object may be gone when the call returns.
    if (parent_ != nullptr) parent_->removeChild(this);
}

void DisplayObject::updateMatrix() const {
    matrixDirty_ = false;
    if (rotation_ == 0) {
        // The translation puts the pivot at (x, y): with x 100, pivotX 10 and scaleX 2 it is 80,
        // and local 10 maps to 10 * 2 + 80 = 100.
        matrix_ = {scaleX_, 0, 0, scaleY_, x_ - pivotX_ * scaleX_, y_ - pivotY_ * scaleY_};
        return;
    }
    const float cos = std::cos(rotation_), sin = std::sin(rotation_);
    const float a = scaleX_ * cos, b = scaleX_ * sin, c = -scaleY_ * sin, d = scaleY_ * cos;
    matrix_ = {a, b, c, d, x_ - pivotX_ * a - pivotY_ * c, y_ - pivotX_ * b - pivotY_ * d};
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return {};
    if (targetSpace == nullptr) return matrixUpTo(this, nullptr);
    if (targetSpace == parent_) return transformationMatrix();
    const DisplayObject* common = commonAncestor(this, targetSpace);
    if (common == nullptr) {
        ENGINE_MISUSE("DisplayObject '" + name_ +
                      "': transform to an object of another tree; treating both roots as one "
                      "space");
    }
    return matrixUpTo(this, common).then(matrixUpTo(targetSpace, common).inverted());
}

float DisplayObject::width() const {
    return getBounds(parent_).width;
}
float DisplayObject::height() const {
    return getBounds(parent_).height;
}

void DisplayObject::setWidth(float w) {
    // The measure marks the matrix stale itself, because fitScale may just have reset the scale to
    // 1 through the reference.
    fitScale(w, scaleX_, [this] {
        matrixDirty_ = true;
        return width();
    });
    matrixDirty_ = true;
}

void DisplayObject::setHeight(float h) {
    fitScale(h, scaleY_, [this] {
        matrixDirty_ = true;
        return height();
    });
    matrixDirty_ = true;
}

Point DisplayObject::localToGlobal(Point local) const {
    return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return getTransformationMatrix(nullptr).inverted().transform(global);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    return getBounds(this).contains(local.x, local.y) ? this : nullptr;
}

EventDispatcher* DisplayObject::bubbleParent() const {
    return parent_;
}

std::shared_ptr<const void> DisplayObject::keepAlive() const {
    // lock() gives an empty pointer for an object that no shared_ptr owns, where
    // shared_from_this() would throw.
    return weak_from_this().lock();
}

Rectangle DisplayObject::boundsOfLocal(const Rectangle& local,
                                       const DisplayObject* targetSpace) const {
    return transformedBounds(getTransformationMatrix(targetSpace), local);
}

}  // namespace engine
