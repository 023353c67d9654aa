#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    if (!listener) {
        // It would throw at the first dispatch, far from the mistake.
        ENGINE_MISUSE("EventDispatcher: refused an empty listener for \"" + type + "\"");
        return 0;
    }
    const ListenerId id = nextId_++;
    entries_.push_back(std::make_unique<Entry>(Entry{id, type, std::move(listener)}));
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (const auto& e : entries_) {
        if (e->id == id) e->removed = true;
    }
    compact();
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    for (const auto& e : entries_) {
        if (e->type == type) e->removed = true;
    }
    compact();
}

void EventDispatcher::removeAllEventListeners() {
    for (const auto& e : entries_) e->removed = true;
    compact();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->removed && e->type == type; });
}

std::size_t EventDispatcher::numEventListeners() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.target = this;
    event.stopped = false;
    if (!event.bubbles) {
        const auto hold = keepAlive();
        event.currentTarget = this;
        invokeListeners(event);
        return;
    }
    // The chain is fixed before any listener runs, so listeners that move objects around do
    // not change who hears this event; each link is held alive until the end.
    struct Link {
        EventDispatcher* dispatcher = nullptr;
        std::shared_ptr<const void> hold;
    };
    // Display trees are shallow: the links of a usual chain stay on the stack.
    constexpr std::size_t kOnStack = 32;
    std::array<Link, kOnStack> near;
    std::vector<Link> far;
    std::size_t length = 0;
    for (EventDispatcher* d = this; d != nullptr; d = d->bubbleParent(), ++length) {
        Link link{d, d->keepAlive()};
        if (length < kOnStack) {
            near[length] = std::move(link);
        } else {
            far.push_back(std::move(link));
        }
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (event.stopped) break;
        const Link& link = i < kOnStack ? near[i] : far[i - kOnStack];
        event.currentTarget = link.dispatcher;
        link.dispatcher->invokeListeners(event);
    }
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    Event event(type, bubbles, std::move(data));
    dispatchEvent(event);
}

void EventDispatcher::invokeListeners(Event& event) {
    ++dispatchDepth_;
    // Listeners added during this dispatch wait for the next one; removed ones are skipped
    // at once. Entries are only marked while dispatching, so indices stay valid.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.removed || entry.type != event.type) continue;
        // In place: additions may move the list but not this entry, and removals only mark
        // it until the dispatch is over.
        entry.listener(event);
    }
    --dispatchDepth_;
    compact();
}

void EventDispatcher::compact() {
    if (dispatchDepth_ > 0) return;
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

}  // namespace engine
