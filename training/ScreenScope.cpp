/*
 * Gathers what one owner has running so that a single `end` can undo it. Scopes form a tree of raw
 * pointers, which the constructor and destructor keep paired. Tweens and delayed calls go through
 * the scope's juggler, hung on the parent's or the root's when needed; timers go to the nearest
 * pace up the chain, else to the root's. Display items sit under one sprite per layer, made on
 * first use. After `end` the next use builds the missing parts again.
 */
#include "training/ScreenScope.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Log.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/controls/ButtonBase.h"
#include "training/game/MatchPace.h"

namespace training {

ScreenScope::ScreenScope(Placement placement) : ScreenScope(nullptr, placement) {}

ScreenScope::ScreenScope(ScreenScope* parent, Placement placement)
    : parent_(parent), placement_(placement), juggler_(std::make_shared<engine::Juggler>()) {
    if (parent_ != nullptr) parent_->children_.push_back(this);
    hang();
}

// Children may outlive this scope: clearing their back pointer keeps their destructors and their
// walks up the chain from reaching a destroyed parent.
ScreenScope::~ScreenScope() {
    end();
    for (auto* child : children_) child->parent_ = nullptr;
    if (parent_ != nullptr) parent_->forgetChild(this);
}

void ScreenScope::forgetChild(ScreenScope* child) {
    std::erase(children_, child);
}

// The juggler comes off its parent so that it is not advanced twice, there and by the pace. With
// null nothing is hung here; the next use does that through `hang`.
void ScreenScope::runOn(MatchPace* pace) {
    pace_ = pace;
    if (pace_ == nullptr) return;
    if (const auto parent = hungOn_.lock()) parent->remove(juggler_);
    hungOn_.reset();
}

MatchPace* ScreenScope::pace() const {
    for (const ScreenScope* s = this; s != nullptr; s = s->parent_) {
        if (s->pace_ != nullptr) return s->pace_;
    }
    return nullptr;
}

engine::Timers* ScreenScope::timers() const {
    if (auto* p = pace()) return &p->timers();
    return Main::_instance != nullptr ? &Main::_instance->timers() : nullptr;
}

// Called before each use of the juggler; does nothing while it still hangs. `hungOn_` is weak, so
// a parent juggler that was destroyed counts as not hung.
void ScreenScope::hang() {
    // A scope on its own time is advanced by its pace.
    if (pace_ != nullptr || !hungOn_.expired()) return;
    std::shared_ptr<engine::Juggler> parent;
    if (parent_ != nullptr) {
        // An ended parent is off its own parent too. Hanging it first joins the whole chain again;
        // otherwise tweens started here would stand still.
        parent_->hang();
        parent = parent_->juggler_;
    } else if (Main::_instance != nullptr) {
        parent = Main::_instance->sharedJuggler();
    }
    // Without a root the juggler stays loose, and the next use tries again.
    if (!parent) return;
    parent->add(juggler_);
    hungOn_ = parent;
}

engine::Juggler& ScreenScope::juggler() {
    hang();
    return *juggler_;
}

const std::shared_ptr<engine::Juggler>& ScreenScope::sharedJuggler() {
    hang();
    return juggler_;
}

engine::Sprite& ScreenScope::layer(int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        ENGINE_MISUSE("ScreenScope: there is no layer " + std::to_string(index));
        index = 0;
    }
    auto& root = roots_[static_cast<std::size_t>(index)];
    if (!root) {
        root = std::make_shared<engine::Sprite>();
        // Child index 0 puts the root beneath what the layer already holds; -1 puts it on top.
        RenderEngine::addItem(root, index, placement_ == Placement::Underneath ? 0 : -1);
    }
    return *root;
}

void ScreenScope::add(const engine::DisplayObjectPtr& item, int layerIndex, int position) {
    if (!item) return;
    auto& root = layer(layerIndex);
    if (position > -1) {
        root.addChildAt(item, position);
    } else {
        root.addChild(item);
    }
}

engine::TweenPtr ScreenScope::tween(const engine::DisplayObjectPtr& target, double seconds,
                                    engine::Transition transition) {
    return juggler().tween(target, seconds, transition);
}

engine::DelayedCallPtr ScreenScope::delayCall(std::function<void()> fn, double seconds) {
    return juggler().delayCall(std::move(fn), seconds);
}

// Runs before a timer or listener is added, so that a long-lived scope does not pile up fired
// timers and listeners of vanished items. A lasting listener has an empty weak target, which looks
// expired; the null test on `lasting` keeps it.
void ScreenScope::prune() {
    const auto* timers = this->timers();
    if (timers == nullptr) return;
    std::erase_if(timers_, [timers](auto handle) { return !timers->isActive(handle); });
    std::erase_if(listeners_,
                  [](const Listening& l) { return l.lasting == nullptr && l.target.expired(); });
}

engine::Timers::Handle ScreenScope::setTimeout(std::function<void()> fn, double ms) {
    if (Main::_instance == nullptr) return engine::Timers::kNone;
    prune();
    auto* p = pace();
    const auto handle = p != nullptr ? p->setTimeout(std::move(fn), ms)
                                     : Main::_instance->timers().setTimeout(std::move(fn), ms);
    timers_.push_back(handle);
    return handle;
}

engine::Timers::Handle ScreenScope::setInterval(std::function<void()> fn, double ms) {
    if (Main::_instance == nullptr) return engine::Timers::kNone;
    prune();
    const auto handle = timers()->setInterval(std::move(fn), ms);
    timers_.push_back(handle);
    return handle;
}

// The handle stays in `timers_` until the next prune or `end`. Setting the caller's copy to none
// makes a second clear do nothing.
void ScreenScope::clear(engine::Timers::Handle& handle) {
    if (handle != engine::Timers::kNone && Main::_instance != nullptr) timers()->clear(handle);
    handle = engine::Timers::kNone;
}

engine::ListenerId ScreenScope::listen(const std::shared_ptr<engine::EventDispatcher>& target,
                                       const std::string& type, engine::Listener listener) {
    if (!target) return 0;
    prune();
    const auto id = target->addEventListener(type, std::move(listener));
    listeners_.push_back({target, nullptr, id});
    return id;
}

engine::ListenerId ScreenScope::listen(const std::shared_ptr<ButtonBase>& button, ButtonEvent event,
                                       std::function<void()> listener) {
    // The cast selects the overload that holds its target weakly; a null button stays null and
    // yields id 0.
    return listen(std::static_pointer_cast<engine::EventDispatcher>(button),
                  ButtonBase::eventName(event),
                  [listener = std::move(listener)](engine::Event&) { listener(); });
}

engine::ListenerId ScreenScope::listen(engine::EventDispatcher& lasting, const std::string& type,
                                       engine::Listener listener) {
    prune();
    const auto id = lasting.addEventListener(type, std::move(listener));
    listeners_.push_back({{}, &lasting, id});
    return id;
}

bool ScreenScope::hasRoot(int index) const {
    return index >= 0 && index < static_cast<int>(roots_.size()) &&
           roots_[static_cast<std::size_t>(index)] != nullptr;
}

void ScreenScope::end() {
    // A copy: a child that ends may be destroyed by its owner meanwhile.
    const auto children = children_;
    for (auto* child : children) {
        // Looked up in the live list: a child destroyed since the copy has removed itself through
        // `forgetChild`, and its pointer must not be followed.
        if (std::find(children_.begin(), children_.end(), child) != children_.end()) child->end();
    }
    // Without the root, the lasting dispatchers and the timers are gone already.
    const bool rootAlive = Main::_instance != nullptr;
    // The exchange empties the member before the loop, so a nested `end` finds nothing to remove
    // twice.
    for (const auto& l : std::exchange(listeners_, {})) {
        if (const auto target = l.target.lock()) {
            target->removeEventListener(l.id);
        } else if (l.lasting != nullptr && rootAlive) {
            l.lasting->removeEventListener(l.id);
        }
    }
    for (auto handle : std::exchange(timers_, {})) clear(handle);
    juggler_->purge();
    if (const auto parent = hungOn_.lock()) parent->remove(juggler_);
    hungOn_.reset();
    // Dropping the sprites, not just detaching them, makes `layer` create and place new ones if
    // the scope is used again.
    for (auto& root : roots_) {
        if (root) root->removeFromParent();
        root.reset();
    }
}

// Climbs from the object through its parents and compares each with the roots, so a root itself
// counts as held. Child scopes are asked next, since their roots hang on the render layers and not
// under this scope's.
bool ScreenScope::holds(const engine::DisplayObject& object) const {
    for (const engine::DisplayObject* o = &object; o != nullptr; o = o->parent()) {
        for (const auto& root : roots_) {
            if (root.get() == o) return true;
        }
    }
    return std::any_of(children_.begin(), children_.end(),
                       [&](const ScreenScope* child) { return child->holds(object); });
}

}  // namespace training
