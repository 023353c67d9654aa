#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/anim/Juggler.h"
#include "engine/anim/Timers.h"

namespace training {

// The match's own time, at the game speed. The logic keeps its fixed step of 1/60 s: at
// speed s a display step plays s logic steps on average (0.75: three in four display steps,
// 1.25: five in four), and each logic step is exactly a step of the game at 1x - the frame
// of the match, then its juggler (the figures' clips, the ball's flight, its tweens), then
// what records the step, then its timers, on a clock of its own. So every speed, wait and
// clock of a match scales by s, and the match at 1x plays as it always did, step for step.
//
// The clock reads as the root's reads at 1x: before the display step's logic steps ran (the
// taps of the step) it shows the time of the next logic step, during one that step's time,
// after them the last one's.
class MatchPace {
  public:
    explicit MatchPace(double speed);

    double speed() const { return speed_; }
    // The match's clock, ms.
    double now() const;
    // The match's timers, on its clock.
    engine::Timers& timers() { return timers_; }
    // A timeout of ms from now on the match's clock: set after the display step's logic steps
    // ran, it counts from the last of them, as a timer of the root's counts from the step
    // before.
    engine::Timers::Handle setTimeout(std::function<void()> fn, double ms);

    // The juggler each logic step advances after the frame (the match scope's own).
    void drive(std::shared_ptr<engine::Juggler> juggler) { juggler_ = std::move(juggler); }
    // Advanced after that one in each logic step: what watches the drawn result.
    engine::Juggler& afterStep() { return afterStep_; }

    // The display step: runs the logic steps it owes, each calling frame first.
    void advance(const std::function<void()>& frame);
    // Logic steps played so far.
    std::int64_t steps() const { return done_; }

  private:
    static std::int64_t rootTicks();
    bool pacedThisStep() const;

    double speed_;
    double owed_ = 0;
    std::int64_t baseTicks_;  // the root clock at the start, in 60ths of a ms
    std::int64_t pacedAt_;    // the root clock when the last display step was paced
    std::int64_t done_ = 0;
    bool inStep_ = false;
    engine::Timers timers_;
    std::shared_ptr<engine::Juggler> juggler_;
    engine::Juggler afterStep_;
};

}  // namespace training
