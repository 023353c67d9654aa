/*
 * Builds the JSON for a threshold test from the screen's dynamic type: a result screen describes
 * itself, while a game holding a test is described by that test and, once finished, by its latest
 * outcome in the saved history.
 */
#include "apps/driver/ThresholdDump.h"

#include "training/SaveLoadGame.h"
#include "training/game/Game.h"
#include "training/threshold/ThresholdOutcome.h"
#include "training/threshold/ThresholdResult.h"

namespace driver {

using nlohmann::json;

json thresholdDump(const training::Screen* screen) {
    if (const auto* result = dynamic_cast<const training::ThresholdResult*>(screen)) {
        return result->dumpState();
    }
    const auto* game = dynamic_cast<const training::Game*>(screen);
    // A null screen ends here too, since dynamic_cast of null gives null.
    if (game == nullptr || !game->threshold) return nullptr;
    const training::ThresholdTest& test = *game->threshold;
    json out = test.toJson();
    out["mode"] = test.mode();
    out["finished"] = test.finished();
    // Both keys stay null when the history has no outcome for this mode.
    out["result"] = nullptr;
    out["previous"] = nullptr;
    if (test.finished()) {
        if (const auto outcome =
                training::ThresholdOutcome::latest(training::SaveLoadGame::history, test.mode())) {
            out["result"] = outcome->result;
            out["previous"] = outcome->previous ? json(*outcome->previous) : json(nullptr);
        }
    }
    return out;
}

}  // namespace driver
