#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

namespace engine {

// Interval and one-shot timers on the game clock, in milliseconds. The frame loop calls
// advanceTo(clock.now()) once per step; due timers fire in time order (equal times in the
// order they were set). Timers may be set or cleared from inside a callback; one set there
// counts from the due time of the timer being fired, so catch-up keeps exact spacing.
class Timers {
  public:
    using Handle = std::uint64_t;
    static constexpr Handle kNone = 0;  // never a live timer; clear(kNone) does nothing

    explicit Timers(double nowMs = 0) : now_(nowMs) {}

    // Every ms until cleared; an overdue interval fires once for each period it missed.
    Handle setInterval(std::function<void()> fn, double ms);
    // Once, after ms.
    Handle setTimeout(std::function<void()> fn, double ms);
    void clear(Handle handle);  // unknown or finished handles are ignored
    void clearAll();

    void advanceTo(double nowMs);
    double now() const { return now_; }
    bool isActive(Handle handle) const { return byHandle_.contains(handle); }
    std::size_t size() const { return byHandle_.size(); }

  private:
    struct Key {
        double due;
        std::uint64_t order;  // ties on due fire in the order they were scheduled
        auto operator<=>(const Key&) const = default;
    };
    struct Timer {
        Handle handle;
        double interval;  // 0 for a one-shot timer
        std::function<void()> fn;
    };
    using Queue = std::map<Key, Timer>;

    Handle schedule(std::function<void()> fn, double delayMs, bool repeat);
    void insert(Key key, Timer timer);

    double now_;
    std::uint64_t nextOrder_ = 0;
    Handle nextHandle_ = 1;
    Queue queue_;
    std::unordered_map<Handle, Key> byHandle_;
};

}  // namespace engine
