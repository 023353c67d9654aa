#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class EventDispatcher;

struct Event {
    explicit Event(std::string type, bool bubbles = false, std::any data = {})
        : type(std::move(type)), bubbles(bubbles), data(std::move(data)) {}
    virtual ~Event() = default;

    std::string type;
    bool bubbles = false;
    std::any data;
    EventDispatcher* target = nullptr;         // where the event was dispatched
    EventDispatcher* currentTarget = nullptr;  // whose listeners run now

    void stopPropagation() { stopped = true; }
    bool stopped = false;
};

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

// Named events with removable subscriptions. Listeners may add or remove listeners
// (their own included) while an event is being dispatched.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // The id to remove it by; an empty listener is a misuse, refused with id 0.
    ListenerId addEventListener(const std::string& type, Listener listener);
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;
    // Listeners still subscribed, of every type.
    std::size_t numEventListeners() const;

    // Runs the listeners of this object; a bubbling event then goes on to the parents
    // (display objects override bubbleParent()).
    void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

  protected:
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Holds the object alive while its listeners run (a listener may drop the last owner).
    virtual std::shared_ptr<const void> keepAlive() const { return nullptr; }

  private:
    void invokeListeners(Event& event);
    void compact();  // drops removed entries once no dispatch is running
    struct Entry {
        ListenerId id;
        std::string type;
        Listener listener;
        bool removed = false;
    };
    // Each entry on its own: a listener adding listeners may move the list, never the
    // running entry, so listeners run in place, never copied. (An empty list, unlike a
    // deque, costs a display object nothing.)
    std::vector<std::unique_ptr<Entry>> entries_;
    int dispatchDepth_ = 0;
    ListenerId nextId_ = 1;
};

}  // namespace engine
