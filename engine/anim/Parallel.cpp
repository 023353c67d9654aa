#include "engine/anim/Parallel.h"

#include <algorithm>

namespace engine {

double Parallel::advanceWithCarry(double seconds) {
    if (isComplete()) return seconds;
    bool allEnded = true;
    // The member that ends last leaves the least time over; that is what follows the group.
    double carry = seconds;
    const std::size_t count = members_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto member = members_[i];
        if (member->isComplete()) continue;  // ended in an earlier advance
        const double left = member->advanceWithCarry(seconds);
        if (member->isComplete()) {
            carry = std::min(carry, left);
        } else {
            allEnded = false;
        }
    }
    return allEnded ? finish(carry) : 0;
}

}  // namespace engine
