#include "training/progress/MatchRecorder.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "training/Main.h"
#include "training/SaveLoadGame.h"

namespace training {

LocalTime MatchRecorder::now() {
    std::optional<std::tm> tm;
    if (Main::_instance != nullptr) tm = Main::_instance->platform().localTime();
    if (tm) {
        if (const auto t = LocalTime::fromTm(*tm)) return *t;
    }
    engine::Log::warning("history: the device tells no date; the match is dated " +
                         LocalTime{}.iso());
    return {};
}

void MatchRecorder::matchEnded(const MatchEnd& end, const DecisionSummary& decisions,
                               int matchNumber) {
    const bool again = last_ && last_->matchNumber == matchNumber && !SaveLoadGame::history.empty();
    MatchEnd shown = end;
    if (again) shown.newBest = shown.newBest || last_->newBest;
    last_ = Last{matchNumber, shown.newBest};
    SaveLoadGame::addToHistory(HistoryRecord::ofMatch(shown, decisions, now(), 1.0), again);
}

}  // namespace training
