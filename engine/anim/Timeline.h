#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/TimelineMember.h"

namespace engine {

// A composition of tweens, delays, call steps and other timelines; Serial and Parallel decide
// how members share time. Add the timeline (not its members) to a juggler. Takeover between
// tweens applies only to tweens added to a juggler directly, not to timeline members.
//
//   auto fall = std::make_shared<Serial>();
//   fall->add(std::make_shared<Parallel>()->add(drop).add(fade).shared())
//       .addCall([this] { removeMe(); });
class Timeline : public TimelineMember, public std::enable_shared_from_this<Timeline> {
  public:
    Timeline& add(std::shared_ptr<TimelineMember> member);
    Timeline& addDelay(double seconds);
    Timeline& addCall(std::function<void()> fn);  // a step that calls fn, taking no time
    Timeline& onComplete(std::function<void()> fn);

    // The timeline itself, for adding a nested one in one expression.
    std::shared_ptr<Timeline> shared() { return shared_from_this(); }

    std::size_t numMembers() const { return members_.size(); }
    bool isComplete() const override { return finished_; }
    // Every member rewound, and the timeline runs from its first again.
    void rewind() override;

  protected:
    // Marks the timeline complete, calls onComplete and passes the leftover on.
    double finish(double carry);

    std::vector<std::shared_ptr<TimelineMember>> members_;

  private:
    bool holds(const Timeline* other) const;  // a member, or in a member timeline

    std::function<void()> onComplete_;
    bool finished_ = false;
};

}  // namespace engine
