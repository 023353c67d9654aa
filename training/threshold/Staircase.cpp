/*
 * Moves the decision allowance with each verdict and derives the threshold from the recorded
 * allowances. record() logs the allowance before changing it, so both lists hold what the player
 * actually faced. The reversal count then drives the step size, the end of the test and the choice
 * of average.
 */
#include "training/threshold/Staircase.h"

#include <algorithm>
#include <numeric>

#include "engine/platform/Log.h"

namespace training {

namespace {

double meanOfLastSeconds(const std::vector<int>& ms, int n) {
    // A list shorter than n is averaged whole; an empty one would divide by zero, but threshold()
    // asks only after the test has finished.
    const auto from = ms.end() - std::min<std::ptrdiff_t>(n, std::ssize(ms));
    const long long sum = std::accumulate(from, ms.end(), 0LL);
    return static_cast<double>(sum) / static_cast<double>(ms.end() - from) / 1000.0;
}

}  // namespace

void Staircase::record(bool good) {
    if (finished()) {
        ENGINE_MISUSE("Staircase::record after the test finished");
        return;
    }
    allowancesMs_.push_back(allowanceMs_);
    if (good) ++goodDecisions_;
    // The first decision has no predecessor, so it is never a reversal.
    if (lastGood_ && *lastGood_ != good) reversalsMs_.push_back(allowanceMs_);
    lastGood_ = good;
    // The step is taken after counting this decision's reversal: see the header.
    const int move = good ? -STEPS_AFTER_GOOD * stepMs() : STEPS_AFTER_POOR * stepMs();
    // A poor decision at 6000 with the coarse step gives 8000, held to 7000.
    allowanceMs_ = std::clamp(allowanceMs_ + move, MIN_MS, MAX_MS);
}

int Staircase::stepMs() const {
    return reversals() >= FINE_FROM_REVERSAL ? FINE_STEP_MS : COARSE_STEP_MS;
}

bool Staircase::finished() const {
    return reversals() >= MAX_REVERSALS || decisions() >= MAX_DECISIONS;
}

std::optional<double> Staircase::threshold() const {
    if (!finished()) return std::nullopt;
    if (reversals() >= REVERSALS_AVERAGED)
        return meanOfLastSeconds(reversalsMs_, REVERSALS_AVERAGED);
    // Reached when 40 decisions brought fewer than 6 reversals.
    return meanOfLastSeconds(allowancesMs_, DECISIONS_AVERAGED);
}

nlohmann::json Staircase::toJson() const {
    return {{"allowance", allowance()},
            {"reversals", reversals()},
            {"decisions", decisions()},
            {"step", stepMs() / 1000.0}};
}

}  // namespace training
