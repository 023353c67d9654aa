#pragma once

// Where a match's end becomes its history record: the match calls `matchEnded` at its game
// over (not in a lesson), with what it knows of itself and its decisions, and `testEnded` when
// its threshold test has finished; the record gets the platform's wall clock as its date and
// goes into the saved history at once.

#include <optional>

#include "training/feedback/DecisionLog.h"
#include "training/progress/HistoryRecord.h"

namespace training {

class MatchRecorder {
  public:
    // matchNumber tells one match from the next (the match counter as the match started): a
    // second end of the same match, two ends in one step, stands for the first, as its
    // overlay does, and keeps a new best that the first end set.
    // speed: the game speed the match was played at.
    static void matchEnded(const MatchEnd& end, const DecisionSummary& decisions, int matchNumber,
                           double speed = 1.0);
    // A finished test of the mode, with the settings in force (SettingsInForce).
    static void testEnded(const std::string& mode, const Staircase& staircase);
    static void reset() { last_.reset(); }

  private:
    struct Last {
        int matchNumber;
        bool newBest;
    };
    static inline std::optional<Last> last_;
};

}  // namespace training
