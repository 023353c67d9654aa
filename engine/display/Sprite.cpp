/*
 * Holds an ordered list of children and carries bounds, touches and drawing down to them. The list
 * order is the drawing order, so hit tests walk it backwards to find the topmost object first.
 * Adding and removing keep the list and each child's parent link in step, and other code climbs
 * those links. Drawing works on the live list, so children removed during it are parked until the
 * outermost render call ends.
 */
#include "engine/display/Sprite.h"

#include <algorithm>

#include "engine/display/Painter.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Tests the determinant: a zero scale on either axis flattens the plane to a line or a point, and
// no inverse exists.
bool invertible(const Matrix& m) {
    return m.a * m.d - m.b * m.c != 0;
}

}  // namespace

Sprite::~Sprite() {
    // Children may outlive us through other owners: they must not point back here.
    for (const DisplayObjectPtr& child : children_) child->parent_ = nullptr;
}

void Sprite::addChild(const DisplayObjectPtr& child) {
    addChildAt(child, numChildren());
}

void Sprite::addChildAt(const DisplayObjectPtr& childRef, int index) {
    // A copy: the reference may point into the old parent's list.
    const DisplayObjectPtr child = childRef;
    if (!child) {
        ENGINE_MISUSE("Sprite '" + name() + "': ignoring an empty child");
        return;
    }
    // Adopting itself or an ancestor would close a loop: climbs along parent links would never
    // end, and the shared_ptrs would keep each other alive.
    if (const auto* self = dynamic_cast<const Sprite*>(child.get());
        self != nullptr && self->contains(this)) {
        ENGINE_MISUSE("Sprite '" + name() + "': ignoring '" + child->name() +
                      "', which is this sprite or one of its ancestors");
        return;
    }
    // Already here, so only the order changes. addChild() on an existing child therefore moves it
    // to the end, on top of its siblings.
    if (child->parent_ == this) {
        setChildIndex(child, std::min(index, numChildren() - 1));
        return;
    }
    child->removeFromParent();
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
}

void Sprite::removeChild(const DisplayObjectPtr& child) {
    removeChild(child.get());
}

void Sprite::removeChild(DisplayObject* child) {
    const int index = getChildIndex(child);
    if (index >= 0) removeChildAt(index);
}

DisplayObjectPtr Sprite::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // Takes over the list's reference before the slot is erased, so the child is still alive when
    // its parent link is cleared.
    DisplayObjectPtr child = std::move(children_[index]);
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    if (drawing_ > 0) keepWhileDrawing(child);
    return child;
}

void Sprite::removeChildren() {
    // The whole list is detached first, so when old releases the children at the end of the
    // function, any destructor that runs sees this sprite already empty. The clear() is needed
    // because a moved-from vector has no guaranteed content.
    const std::vector<DisplayObjectPtr> old = std::move(children_);
    children_.clear();
    for (const DisplayObjectPtr& child : old) {
        child->parent_ = nullptr;
        if (drawing_ > 0) keepWhileDrawing(child);
    }
}

void Sprite::keepWhileDrawing(DisplayObjectPtr child) {
    removedWhileDrawing_.push_back(std::move(child));
}

DisplayObjectPtr Sprite::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

int Sprite::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (children_[i].get() == child) return i;
    }
    return -1;
}

void Sprite::setChildIndex(const DisplayObjectPtr& child, int index) {
    const int from = getChildIndex(child.get());
    if (from < 0) {
        ENGINE_MISUSE("Sprite '" + name() + "': setChildIndex of an object that is not a child");
        return;
    }
    const int to = std::clamp(index, 0, numChildren() - 1);
    const auto at = children_.begin();
    // Rotates only the stretch between the two places, keeping the others in order. In A B C D,
    // moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to) {
        std::rotate(at + from, at + from + 1, at + to + 1);
    } else if (to < from) {
        std::rotate(at + to, at + from, at + from + 1);
    }
}

// Climbs from the object instead of searching the subtree, so the cost is its depth; null gives
// false.
bool Sprite::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o != nullptr; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

void Sprite::sortChildren(
    const std::function<int(const DisplayObject&, const DisplayObject&)>& compare) {
    const auto less = [&](const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
        return compare(*a, *b) < 0;
    };
    // A layer sorted every step is nearly sorted already: a binary insertion sort is stable,
    // works in place (std::stable_sort takes a buffer from the heap each time) and moves
    // little. Large containers keep the library's sort.
    constexpr std::size_t kInPlace = 256;
    if (children_.size() > kInPlace) {
        std::stable_sort(children_.begin(), children_.end(), less);
        return;
    }
    // Everything before it is sorted. With keys 1 3 2, the 2 finds its place before the 3 and one
    // rotation gives 1 2 3. upper_bound lands after equal keys, which keeps the sort stable. The
    // comparison must not add or remove children, since iterators into the list are in use.
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        const auto place = std::upper_bound(children_.begin(), it, *it, less);
        if (place != it) std::rotate(place, it, it + 1);
    }
}

Rectangle Sprite::getBounds(const DisplayObject* targetSpace) const {
    if (children_.empty()) {
        const Point origin = getTransformationMatrix(targetSpace).transform({0, 0});
        return {origin.x, origin.y, 0, 0};
    }
    // Starts from the first child, not from an empty rectangle, which could pull the origin into
    // the result. Visibility is not checked here.
    Rectangle bounds = children_.front()->getBounds(targetSpace);
    for (std::size_t i = 1; i < children_.size(); ++i) {
        bounds = united(bounds, children_[i]->getBounds(targetSpace));
    }
    if (clipRect_) bounds = bounds.intersection(boundsOfLocal(*clipRect_, targetSpace));
    return bounds;
}

DisplayObject* Sprite::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (clipRect_ && !clipRect_->contains(local.x, local.y)) return nullptr;
    // A miss on all children returns nullptr: the sprite itself is not a target in the gaps
    // between them.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject& child = *children_[i];
        const Matrix m = child.transformationMatrix();
        if (!invertible(m)) continue;  // scaled to nothing: nothing to touch
        if (DisplayObject* hit = child.hitTest(m.inverted().transform(local))) return hit;
    }
    return nullptr;
}

void Sprite::render(Painter& painter, const Matrix& toStage, float alpha,
                    BlendMode inherited) const {
    const auto state = renderState(alpha, inherited);
    // Leaves before pushClip, so a hidden sprite does not unbalance the clip stack.
    if (!state) return;
    if (clipRect_) painter.pushClip(transformedBounds(toStage, *clipRect_));
    // By index, the list read afresh each time: drawing may add or remove children, and a
    // child removed meanwhile is kept alive until the drawing ends.
    ++drawing_;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const DisplayObject& child = *children_[i];
        // A hidden child draws nothing: not even its transform is needed.
        if (!child.visible_ || !(child.alpha_ > 0)) continue;
        // Passes on this sprite's combined opacity; the child multiplies in its own.
        child.render(painter, child.transformationMatrix().then(toStage), state->alpha,
                     state->mode);
    }
    // Nested render calls on this sprite may still be using a parked child, so only the last one
    // out lets them go.
    if (--drawing_ == 0 && !removedWhileDrawing_.empty()) removedWhileDrawing_.clear();
    if (clipRect_) painter.popClip();
}

}  // namespace engine
