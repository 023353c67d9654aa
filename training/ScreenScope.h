#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/DelayedCall.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Timers.h"
#include "engine/anim/Transitions.h"
#include "engine/anim/Tween.h"
#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"

namespace training {

class ButtonBase;
enum class ButtonEvent;
class MatchPace;

// Everything one owner has running - a screen, the match, the game-over overlay, the lesson,
// the confetti - so that one call ends it all: a juggler of its own hung on its parent's, one
// root sprite on each render layer it draws on, the listeners it added and the timers it set.
// Tween takeover works within one juggler, so each target belongs to one owner.
//
// Scopes nest: ending a scope ends the scopes made under it first. After `end` a scope can be
// used again; it hangs its juggler back on its parent at the next use.
class ScreenScope {
  public:
    // Where the roots go on their layers: on top of what is there, or beneath it.
    enum class Placement { OnTop, Underneath };

    // Hung on the root's juggler.
    explicit ScreenScope(Placement placement = Placement::OnTop);
    // Hung on the parent's juggler, and ended with the parent. No parent: as above.
    explicit ScreenScope(ScreenScope* parent, Placement placement = Placement::OnTop);
    ~ScreenScope();
    ScreenScope(const ScreenScope&) = delete;
    ScreenScope& operator=(const ScreenScope&) = delete;

    engine::Juggler& juggler();
    const std::shared_ptr<engine::Juggler>& sharedJuggler();

    // The scope keeps its own time (the match at the game speed): its juggler is advanced by
    // the pace instead of hanging on a parent's, and its timers and those of the scopes made
    // under it run on the pace's clock. None: back to the root's.
    void runOn(MatchPace* pace);

    // The scope's root on a render layer, made and placed on first use.
    engine::Sprite& layer(int index);
    // An item on the scope's root of that layer; position > -1 inserts at that child index.
    void add(const engine::DisplayObjectPtr& item, int layer, int position = -1);

    engine::TweenPtr tween(const engine::DisplayObjectPtr& target, double seconds,
                           engine::Transition transition = engine::kDefaultTransition);
    engine::DelayedCallPtr delayCall(std::function<void()> fn, double seconds);

    engine::Timers::Handle setTimeout(std::function<void()> fn, double ms);
    engine::Timers::Handle setInterval(std::function<void()> fn, double ms);
    // Clears the timer, if it still runs, and sets the handle to none.
    void clear(engine::Timers::Handle& handle);

    // A listener on an item of this owner, held weakly (the item may go first).
    engine::ListenerId listen(const std::shared_ptr<engine::EventDispatcher>& target,
                              const std::string& type, engine::Listener listener);
    // A listener of one of a button's events.
    engine::ListenerId listen(const std::shared_ptr<ButtonBase>& button, ButtonEvent event,
                              std::function<void()> listener);
    // A listener on a dispatcher that outlives every screen (the root).
    engine::ListenerId listen(engine::EventDispatcher& lasting, const std::string& type,
                              engine::Listener listener);

    // Ends the child scopes, removes the listeners, clears the timers, empties the juggler and
    // takes it off its parent, and takes the roots off their layers.
    void end();

    // What the scope holds now, for tests: timer handles, listeners, roots.
    std::size_t numTimers() const { return timers_.size(); }
    std::size_t numListeners() const { return listeners_.size(); }
    bool hasRoot(int layer) const;
    // The object is one of this scope's roots, or of a scope made under it, or lies under one.
    bool holds(const engine::DisplayObject& object) const;

  private:
    struct Listening {
        std::weak_ptr<engine::EventDispatcher> target;
        engine::EventDispatcher* lasting = nullptr;
        engine::ListenerId id = 0;
    };

    void hang();
    void forgetChild(ScreenScope* child);
    // The pace this scope's timers run on: its own or an enclosing scope's; none for the root.
    MatchPace* pace() const;
    engine::Timers* timers() const;
    void prune();

    ScreenScope* parent_;
    Placement placement_;
    MatchPace* pace_ = nullptr;
    std::shared_ptr<engine::Juggler> juggler_;
    std::weak_ptr<engine::Juggler> hungOn_;
    std::array<engine::SpritePtr, 4> roots_;
    std::vector<Listening> listeners_;
    std::vector<engine::Timers::Handle> timers_;
    std::vector<ScreenScope*> children_;
};

}  // namespace training
