/*
 * Builds the member list shared by the serial and parallel timelines and handles its completion
 * and rewinding. The delay and call helpers wrap their argument in a DelayedCall and go through
 * add(), so the same check covers them.
 */
#include "engine/anim/Timeline.h"

#include "engine/anim/DelayedCall.h"
#include "engine/platform/Log.h"

namespace engine {

Timeline& Timeline::add(std::shared_ptr<TimelineMember> member) {
    // A timeline inside itself, directly or through a nested one, would never end.
    const auto* nested = dynamic_cast<const Timeline*>(member.get());
    if (!member || nested == this || (nested != nullptr && nested->holds(this))) {
        ENGINE_MISUSE(
            "Timeline: refused an empty member, or the timeline itself or one that "
            "holds it");
        return *this;
    }
    members_.push_back(std::move(member));
    return *this;
}

// Searches depth first. It ends because add() refuses cycles: once B holds A, A.add(B) finds A
// inside B and is turned away.
bool Timeline::holds(const Timeline* other) const {
    for (const auto& member : members_) {
        const auto* nested = dynamic_cast<const Timeline*>(member.get());
        if (nested != nullptr && (nested == other || nested->holds(other))) return true;
    }
    return false;
}

Timeline& Timeline::addDelay(double seconds) {
    return add(std::make_shared<DelayedCall>(nullptr, seconds));
}

Timeline& Timeline::addCall(std::function<void()> fn) {
    return add(std::make_shared<DelayedCall>(std::move(fn), 0));
}

Timeline& Timeline::onComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

void Timeline::rewind() {
    for (const auto& member : members_) member->rewind();
    finished_ = false;
}

double Timeline::finish(double carry) {
    // Set before the callback, so onComplete_ already sees isComplete() return true.
    finished_ = true;
    if (onComplete_) onComplete_();
    return carry;
}

}  // namespace engine
