#include "engine/anim/Serial.h"

namespace engine {

void Serial::rewind() {
    Timeline::rewind();
    current_ = 0;
}

double Serial::advanceWithCarry(double seconds) {
    if (isComplete()) return seconds;
    double remaining = seconds;
    // By index, with a local reference: a call step may add members or drop the timeline.
    while (current_ < members_.size()) {
        const auto member = members_[current_];
        remaining = member->advanceWithCarry(remaining);
        if (!member->isComplete()) return 0;
        ++current_;
    }
    return finish(remaining);
}

}  // namespace engine
