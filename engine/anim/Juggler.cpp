/*
 * Keeps a list of objects in the order they were added and moves each one forward when advanceTime
 * is called. Removal only nulls an entry, and compact erases the nulls once this juggler is not
 * advancing, so callbacks can add and remove while the loop runs. Each entry is stamped with the
 * advance it arrived in, found by following the parent links up the tree, and the loop skips
 * entries that bear the current stamp. List order also decides takeover: a later tween strips
 * shared properties from earlier ones.
 */
#include "engine/anim/Juggler.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"
#include "engine/platform/Log.h"

namespace engine {

// A nested juggler held elsewhere can outlive this one, so its parent link is cleared before it
// would dangle.
Juggler::~Juggler() {
    for (auto& entry : objects_) drop(entry);
}

// The walk goes on to the root and keeps the last advancing juggler it meets, so the outermost
// wins. With A holding B and both advancing, an object added to B is stamped with A and A's count.
Juggler::Arrival Juggler::currentAdvance() const {
    const Juggler* outer = nullptr;
    for (const Juggler* j = this; j != nullptr; j = j->parent_) {
        if (j->advancing_ > 0) outer = j;
    }
    return outer != nullptr ? Arrival{outer, outer->advances_} : Arrival{};
}

void Juggler::addObject(std::shared_ptr<Animatable> object) {
    if (!object || indexOf(object.get()) >= 0) return;
    // A juggler advancing itself, directly or through the ones it holds, would never return.
    const auto* juggler = dynamic_cast<const Juggler*>(object.get());
    // A cycle would also make the parent walk in currentAdvance endless.
    if (juggler == this || (juggler != nullptr && juggler->holds(this))) {
        ENGINE_MISUSE("Juggler: refused to add a juggler to itself or to one it holds");
        return;
    }
    if (auto* nested = dynamic_cast<Juggler*>(object.get())) nested->parent_ = this;
    objects_.push_back({object, currentAdvance()});
    if (auto tween = std::dynamic_pointer_cast<Tween>(object)) {
        // This pass handles properties the tween already has; the queue below handles those set on
        // it before the next advance. The queue holds weak references, so it keeps no dropped
        // tween alive.
        takeOver(objects_.size() - 1);
        pendingTakeover_.push_back(tween);
    }
}

// The parent link is cleared only if it still points here, since a later add to another juggler
// overwrites it. The entry stays as a null until compact runs.
void Juggler::drop(Entry& entry) {
    if (auto* nested = dynamic_cast<Juggler*>(entry.object.get());
        nested && nested->parent_ == this) {
        nested->parent_ = nullptr;
    }
    entry.object.reset();
}

void Juggler::remove(const Animatable* object) {
    const auto index = indexOf(object);
    if (index < 0) return;
    drop(objects_[static_cast<std::size_t>(index)]);
    compact();
}

bool Juggler::contains(const Animatable* object) const {
    return indexOf(object) >= 0;
}

// The recursion ends because addObject refuses cycles.
bool Juggler::holds(const Juggler* other) const {
    return std::any_of(objects_.begin(), objects_.end(), [other](const Entry& entry) {
        const auto* nested = dynamic_cast<const Juggler*>(entry.object.get());
        return nested != nullptr && (nested == other || nested->holds(other));
    });
}

void Juggler::removeTweens(const void* target) {
    if (!target) return;
    for (auto& entry : objects_) {
        const auto* tween = dynamic_cast<const Tween*>(entry.object.get());
        if (tween && tween->target() == target) entry.object.reset();
    }
    compact();
}

// A pointer to a derived class prefers this overload to the void one, so the address compared is
// that of its DisplayObject base.
void Juggler::removeTweens(const DisplayObject* target) {
    removeTweens(static_cast<const void*>(target));
}

bool Juggler::containsTweens(const void* target) const {
    if (!target) return false;
    return std::any_of(objects_.begin(), objects_.end(), [target](const Entry& entry) {
        const auto* tween = dynamic_cast<const Tween*>(entry.object.get());
        return tween && tween->target() == target;
    });
}

bool Juggler::containsTweens(const DisplayObject* target) const {
    return containsTweens(static_cast<const void*>(target));
}

void Juggler::purge() {
    for (auto& entry : objects_) drop(entry);
    pendingTakeover_.clear();
    compact();
}

DelayedCallPtr Juggler::delayCall(std::function<void()> fn, double seconds) {
    return add(std::make_shared<DelayedCall>(std::move(fn), seconds));
}

TweenPtr Juggler::tween(const std::shared_ptr<DisplayObject>& target, double seconds,
                        Transition transition) {
    return add(std::make_shared<Tween>(target, seconds, transition));
}

TweenPtr Juggler::tween(const void* target, double seconds, Transition transition) {
    return add(std::make_shared<Tween>(target, seconds, transition));
}

// The removal comes first so that this juggler's own reference is not counted. A count of 1 then
// means only the slot holds the tween; called from the tween's own callback, the advance's local
// reference makes it at least 2.
bool Juggler::release(const TweenPtr& slot) {
    if (!slot) return false;
    remove(slot);
    return slot.use_count() == 1;
}

template <class Target>
TweenPtr& Juggler::renew(TweenPtr& slot, const Target& target, double seconds,
                         Transition transition) {
    if (release(slot)) {
        slot->reset(target, seconds, transition);
        add(slot);
    } else {
        slot = tween(target, seconds, transition);
    }
    return slot;
}

TweenPtr& Juggler::renewTween(TweenPtr& slot, const std::shared_ptr<DisplayObject>& target,
                              double seconds, Transition transition) {
    return renew(slot, target, seconds, transition);
}

TweenPtr& Juggler::renewTween(TweenPtr& slot, const void* target, double seconds,
                              Transition transition) {
    return renew(slot, target, seconds, transition);
}

bool Juggler::replay(const TweenPtr& slot, double seconds) {
    if (!release(slot)) return false;
    slot->setTotalTime(seconds);
    slot->rewind();
    slot->resume();
    add(slot);
    return true;
}

void Juggler::advanceTime(double seconds) {
    // Properties given to a tween after it was added take over now, oldest tween first, so
    // the newest tween of a property always wins.
    for (const auto& weak : pendingTakeover_) {
        const auto tween = weak.lock();
        // Looked up afresh for each tween, because takeOver may compact the list and shift the
        // indices.
        const auto index = tween ? indexOf(tween.get()) : -1;
        if (index >= 0) takeOver(static_cast<std::size_t>(index));
    }
    pendingTakeover_.clear();

    elapsed_ += seconds;
    // Counted only when no juggler from here up to the root is advancing, so a nested advance
    // shares the outer one's number.
    if (currentAdvance().outer == nullptr) ++advances_;
    // Must precede the stamp below: with no advance marked, the stamp would be the empty one, and
    // objects added between advances would be skipped.
    ++advancing_;
    // Only what was here before this advance of the tree began moves; anything added
    // meanwhile, here or in a nested juggler, waits.
    const Arrival now = currentAdvance();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (objects_[i].arrival == now) continue;
        // A local reference keeps the object alive even if its own callback removes it.
        const std::shared_ptr<Animatable> object = objects_[i].object;
        if (!object) continue;
        object->advanceTime(seconds);
        // The callback may have removed the object and even added it again at the end; the slot is
        // dropped only if it still holds it.
        if (object->isComplete() && i < objects_.size() && objects_[i].object == object) {
            drop(objects_[i]);
        }
    }
    --advancing_;
    compact();
}

std::size_t Juggler::size() const {
    return static_cast<std::size_t>(std::count_if(
        objects_.begin(), objects_.end(), [](const Entry& e) { return e.object != nullptr; }));
}

// Two tweens beside a nested juggler with three give 5.
std::size_t Juggler::treeSize() const {
    std::size_t n = 0;
    for (const auto& e : objects_) {
        if (!e.object) continue;
        const auto* nested = dynamic_cast<const Juggler*>(e.object.get());
        n += nested ? nested->treeSize() : 1;
    }
    return n;
}

std::size_t Juggler::numNestedJugglers() const {
    std::size_t n = 0;
    for (const auto& e : objects_) {
        if (const auto* nested = dynamic_cast<const Juggler*>(e.object.get())) {
            n += 1 + nested->numNestedJugglers();
        }
    }
    return n;
}

std::ptrdiff_t Juggler::indexOf(const Animatable* object) const {
    // Removed entries are null too, so a null search would match one of them.
    if (!object) return -1;
    const auto it = std::find_if(objects_.begin(), objects_.end(),
                                 [object](const Entry& e) { return e.object.get() == object; });
    return it == objects_.end() ? -1 : it - objects_.begin();
}

// Only entries before the index lose properties. If an older tween animates x and alpha and the
// newer one x, the older keeps alpha and runs on.
void Juggler::takeOver(std::size_t index) {
    const auto* newer = dynamic_cast<const Tween*>(objects_[index].object.get());
    if (!newer || !newer->target() || !newer->hasProperties()) return;
    for (std::size_t j = 0; j < index; ++j) {
        auto* older = dynamic_cast<Tween*>(objects_[j].object.get());
        if (!older || older->target() != newer->target() || !older->hasProperties()) continue;
        // Read in place: only the older tween changes.
        for (std::size_t k = 0; k < newer->propertyCount(); ++k)
            older->removeProperty(newer->propertyKey(k));
        // Nothing left to animate: it goes without its completion call.
        if (!older->hasProperties()) objects_[j].object.reset();
    }
    compact();
}

void Juggler::compact() {
    // While advancing, indices must stay put; the advance compacts when it is done.
    if (advancing_ > 0) return;
    // Erasing keeps the remaining order, which takeOver reads as age.
    std::erase_if(objects_, [](const Entry& e) { return e.object == nullptr; });
}

}  // namespace engine
