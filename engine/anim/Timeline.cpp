#include "engine/anim/Timeline.h"

#include "engine/anim/DelayedCall.h"
#include "engine/platform/Log.h"

namespace engine {

Timeline& Timeline::add(std::shared_ptr<TimelineMember> member) {
    if (!member || member.get() == this) {
        Log::trace("Timeline: refused an empty member or the timeline itself");
        return *this;
    }
    members_.push_back(std::move(member));
    return *this;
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

double Timeline::finish(double carry) {
    finished_ = true;
    if (onComplete_) onComplete_();
    return carry;
}

}  // namespace engine
