#include "engine/anim/Timers.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// A timer never waits less than this, so a zero interval, or a zero timeout set again from
// its own callback, cannot fire without end inside one advance.
constexpr double kMinDelayMs = 1.0;

// A clock reading is a whole number of sixtieths of a millisecond made a double: a due time
// summed from one (a/60 + 1000) can round a hair past the reading of the step that reaches
// it (b/60), and would wait a step more on some steps and not on others. Times closer than
// this are one moment; the clock's resolution is far coarser.
constexpr double kSameMomentMs = 1e-6;

}  // namespace

Timers::Handle Timers::setInterval(std::function<void()> fn, double ms) {
    return schedule(std::move(fn), ms, true);
}

Timers::Handle Timers::setTimeout(std::function<void()> fn, double ms) {
    return schedule(std::move(fn), ms, false);
}

Timers::Handle Timers::schedule(std::function<void()> fn, double delayMs, bool repeat) {
    if (!fn) {
        ENGINE_MISUSE("Timers: a timer without a function was not set");
        return kNone;
    }
    if (!std::isfinite(delayMs)) {
        ENGINE_MISUSE("Timers: a timer with a delay of " + std::to_string(delayMs) +
                      " ms was not set");
        return kNone;
    }
    const double delay = std::max(kMinDelayMs, delayMs);
    const Handle handle = nextHandle_++;
    insert(Key{now_ + delay, nextOrder_++}, Timer{handle, repeat ? delay : 0, std::move(fn)});
    return handle;
}

void Timers::insert(Key key, Timer timer) {
    byHandle_[timer.handle] = key;
    queue_.emplace(key, std::move(timer));
}

void Timers::clear(Handle handle) {
    const auto it = byHandle_.find(handle);
    if (it == byHandle_.end()) return;
    queue_.erase(it->second);
    byHandle_.erase(it);
}

void Timers::clearAll() {
    queue_.clear();
    byHandle_.clear();
}

void Timers::advanceTo(double nowMs) {
    if (nowMs < now_) {
        ENGINE_MISUSE("Timers: time went back from " + std::to_string(now_) + " to " +
                      std::to_string(nowMs) + " ms; ignored");
        return;
    }
    while (!queue_.empty() && queue_.begin()->first.due <= nowMs + kSameMomentMs) {
        // The timer's own node is held out of the queue while it fires, its function called
        // in place; an interval then goes back as the same node (no allocation, no copy).
        auto node = queue_.extract(queue_.begin());
        now_ = node.key().due;
        Timer& timer = node.mapped();
        if (timer.interval <= 0) {
            byHandle_.erase(timer.handle);
            timer.fn();
            continue;
        }
        // Its next place is taken before the call, so it keeps its order against timers the
        // callback sets for the same time; it stays active unless the callback clears it.
        const Key next{now_ + timer.interval, nextOrder_++};
        byHandle_[timer.handle] = next;
        timer.fn();
        const auto still = byHandle_.find(timer.handle);
        if (still == byHandle_.end() || !(still->second == next)) continue;  // cleared
        node.key() = next;
        queue_.insert(std::move(node));
    }
    now_ = nowMs;
}

}  // namespace engine
