/*
 * Turns a finished match or threshold test into a dated history record and hands it to
 * SaveLoadGame::addToHistory. The number and new-best flag of the last match stay in last_, which
 * lets a repeated end be told from a new match.
 */
#include "training/progress/MatchRecorder.h"

#include "training/SaveLoadGame.h"
#include "training/progress/RecordClock.h"
#include "training/threshold/SettingsInForce.h"

namespace training {

void MatchRecorder::matchEnded(const MatchEnd& end, const DecisionSummary& decisions,
                               int matchNumber, double speed) {
    // With an empty history there is no record to stand in for, so even a repeated number counts
    // as new.
    const bool again = last_ && last_->matchNumber == matchNumber && !SaveLoadGame::history.empty();
    MatchEnd shown = end;
    if (again) shown.newBest = shown.newBest || last_->newBest;
    last_ = Last{matchNumber, shown.newBest};
    SaveLoadGame::addToHistory(HistoryRecord::ofMatch(shown, decisions, RecordClock::now(), speed),
                               again);
}

void MatchRecorder::testEnded(const std::string& mode, const Staircase& staircase) {
    const SettingsInForce settings = SettingsInForce::now();
    SaveLoadGame::addToHistory(HistoryRecord::ofThreshold(mode, staircase, RecordClock::now(),
                                                          settings.speed, settings.settings));
}

}  // namespace training
