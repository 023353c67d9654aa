#pragma once

#include <functional>

namespace engine {

class Clock;

// Runs the game logic in fixed steps of 1/60 s, whatever the display's refresh rate.
//
// Each step advances the clock by 1000/60 ms and then calls the step function. Every shell
// builds that function with composeStep(), which fixes the order within a step:
//   1. deliver queued input (touches, activation),
//   2. emit the per-frame notification,
//   3. advance the juggler by 1/60 s,
//   4. fire due timers (at the clock's new time).
class FrameLoop {
  public:
    static constexpr double kStepSeconds = 1.0 / 60.0;
    static constexpr double kStepMs = 1000.0 / 60.0;
    // A stall (window dragged, tab in the background) catches up at most this much.
    static constexpr double kMaxBacklogSeconds = 0.25;

    struct StepParts {
        std::function<void()> deliverInput{};
        std::function<void()> emitFrame{};
        std::function<void()> advanceJuggler{};  // by kStepSeconds
        std::function<void()> fireTimers{};      // e.g. timers.advanceTo(clock.now())
    };
    // The composite step in the order above; an empty part is skipped.
    static std::function<void()> composeStep(StepParts parts);

    FrameLoop(Clock& clock, std::function<void()> step);

    // Adds real elapsed time and runs as many whole steps as fit; returns how many ran.
    int advance(double realSeconds);
    // Runs n steps at once, whatever the real time (virtual-clock shells).
    void runSteps(int n);

    // Real time accumulated towards the next step.
    double backlogSeconds() const { return backlog_; }

  private:
    void step();

    Clock& clock_;
    std::function<void()> step_;
    double backlog_ = 0;
};

}  // namespace engine
