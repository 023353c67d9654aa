#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/anim/DelayedCall.h"
#include "engine/anim/Transitions.h"
#include "engine/anim/Tween.h"

namespace engine {

class DisplayObject;

// Advances a set of Animatables (tweens, delayed calls, timelines, movie clips, jugglers).
//
// - Anything may be added or removed during advanceTime, the juggler itself included; an
//   object added during an advance first moves in the next one. Jugglers nest (a juggler is
//   an Animatable), and the rule holds for the whole tree: an object added to a nested juggler
//   while an outer one advances waits for the next advance, even when its juggler's turn in
//   this one is still to come.
// - Adding a juggler to itself or to one it holds is a misuse and refused.
// - Completed objects are dropped.
// - Takeover: a tween added here takes each property it animates (same target, same key) away
//   from the other tweens here, running or still in their delay. A tween left with no property
//   is removed without its completion call. Properties set on a tween after adding it, before
//   the next advance, count too (so juggler.tween(obj, t)->moveTo(x, y) takes over).
class Juggler : public Animatable {
  public:
    Juggler() = default;
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // Adds an object (again adding one already here does nothing); returns it for chaining.
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> object) {
        addObject(object);
        return object;
    }
    void remove(const Animatable* object);
    template <class T>
    void remove(const std::shared_ptr<T>& object) {
        remove(static_cast<const Animatable*>(object.get()));
    }
    bool contains(const Animatable* object) const;
    template <class T>
    bool contains(const std::shared_ptr<T>& object) const {
        return contains(static_cast<const Animatable*>(object.get()));
    }

    // Tweens of a target (its identity, as given to the tween).
    void removeTweens(const void* target);
    void removeTweens(const DisplayObject* target);
    bool containsTweens(const void* target) const;
    bool containsTweens(const DisplayObject* target) const;
    void purge();  // removes everything

    // Calls fn after the delay; the handle cancels it through remove().
    DelayedCallPtr delayCall(std::function<void()> fn, double seconds);
    // A new tween, already added; set its properties on the result.
    TweenPtr tween(const std::shared_ptr<DisplayObject>& target, double seconds,
                   Transition transition = kDefaultTransition);
    TweenPtr tween(const void* target, double seconds, Transition transition = kDefaultTransition);
    // The same as `slot = tween(target, seconds, transition)`, the tween in slot stopped first
    // (taken off this juggler without its completion call), but the tween in slot is reset and
    // used again when only slot holds it: an owner that keeps its tween allocates nothing.
    TweenPtr& renewTween(TweenPtr& slot, const std::shared_ptr<DisplayObject>& target,
                         double seconds, Transition transition = kDefaultTransition);
    TweenPtr& renewTween(TweenPtr& slot, const void* target, double seconds,
                         Transition transition = kDefaultTransition);
    // The tween in slot run again from its start over `seconds`, with its properties, end
    // values, delay and callbacks as they are, stopped first if it still runs and added again
    // as a new tween would be. False, and nothing done, when slot is empty or held elsewhere
    // (by a timeline, or by the advance calling it now): the owner then builds a new one.
    bool replay(const TweenPtr& slot, double seconds);

    void advanceTime(double seconds) override;
    double elapsedTime() const { return elapsed_; }
    std::size_t size() const;  // objects still here
    // Objects still here and in the jugglers held here, at any depth, the jugglers themselves
    // not counted: what the tree has running.
    std::size_t treeSize() const;
    // The jugglers held here, at any depth.
    std::size_t numNestedJugglers() const;

  private:
    // renewTween for either kind of target.
    template <class Target>
    TweenPtr& renew(TweenPtr& slot, const Target& target, double seconds, Transition transition);
    // Which advance an object arrived in: the outermost juggler of the tree advancing then and
    // the number of that advance; none outside an advance.
    struct Arrival {
        const Juggler* outer = nullptr;
        std::uint64_t advance = 0;
        bool operator==(const Arrival&) const = default;
    };
    struct Entry {
        std::shared_ptr<Animatable> object;  // removed ones are nulled, then erased
        Arrival arrival;
    };

    void addObject(std::shared_ptr<Animatable> object);
    // Takes the slot's tween off this juggler; true when it can then be reset and used again.
    bool release(const TweenPtr& slot);
    std::ptrdiff_t indexOf(const Animatable* object) const;
    bool holds(const Juggler* other) const;  // here, or in a juggler held here
    void takeOver(std::size_t index);
    void drop(Entry& entry);
    void compact();
    Arrival currentAdvance() const;

    std::vector<Entry> objects_;
    std::vector<std::weak_ptr<Tween>> pendingTakeover_;
    Juggler* parent_ = nullptr;  // the juggler this one is nested in, if any
    double elapsed_ = 0;
    std::uint64_t advances_ = 0;
    int advancing_ = 0;
};

}  // namespace engine
