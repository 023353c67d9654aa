/*
 * Counts a millisecond budget down against a clock that is read on demand; nothing runs between
 * calls, so timeLeft is only as fresh as the latest tick.
 */
#include "training/game/TfmTimer.h"

#include <cmath>

#include "training/Main.h"

namespace training {

TfmTimer::TfmTimer(std::function<double()> clock) : clock_(std::move(clock)) {}

int TfmTimer::now() const {
    if (clock_) return static_cast<int>(std::trunc(clock_()));
    return Main::_instance != nullptr ? static_cast<int>(std::trunc(Main::_instance->getTimer()))
                                      : 0;
}

void TfmTimer::startCountDown(int ms) {
    total_time = ms;
    start_time = now();
}

int TfmTimer::tick() {
    timeLeft = total_time - (now() - start_time);
    if (timeLeft < 0) timeLeft = 0;
    return timeLeft;
}

void TfmTimer::reduceTime(int ms) {
    total_time -= ms;
}

void TfmTimer::pause() {
    // Banks the latest tick's result; unpause then measures from the current time.
    total_time = timeLeft;
}

void TfmTimer::unpause() {
    start_time = now();
}

}  // namespace training
