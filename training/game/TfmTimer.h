#pragma once

#include <functional>

namespace training {

// The Blitz match clock: a budget in ms that runs down on the game clock. It never stops on
// its own; the match reads it through tick every frame.
class TfmTimer {
  public:
    // The clock in ms; without one, the root's game clock.
    explicit TfmTimer(std::function<double()> clock = {});

    // total_time = ms (the budget left at start_time); start_time = the clock now.
    void startCountDown(int ms = -1);
    // timeLeft = total_time - (clock - start_time), raised to 0; returns it.
    int tick();
    // Penalties take from the budget; it may go below zero (then tick answers 0).
    void reduceTime(int ms);
    void pause();
    void unpause();

    int total_time = 0;
    int start_time = 0;
    int timeLeft = 0;

  private:
    int now() const;
    std::function<double()> clock_;
};

}  // namespace training
