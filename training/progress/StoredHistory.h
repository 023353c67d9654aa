#pragma once

// The history's place in the saved state: the store's document "history", read at start-up
// and written with every save. A value that is not a sound list (another type, records
// damaged or too large) is logged and kept as it was under "historyDamaged", the sound
// records are kept (none from a value that is no list), and the store writes that at once;
// nothing else in the store is touched. Used by SaveLoadGame only.

#include <cstddef>

#include "engine/platform/Store.h"
#include "training/progress/MatchHistory.h"

namespace training {

class StoredHistory {
  public:
    static constexpr const char* KEY = "history";
    static constexpr const char* DAMAGED_KEY = "historyDamaged";
    // A damaged value larger than this stays only in the copy of the store kept aside: the
    // store keeps room for a full history beside it.
    static constexpr std::size_t MAX_DAMAGED_BYTES = 256 * 1024;

    static engine::DocumentKeys keys() { return {KEY, DAMAGED_KEY}; }

    static MatchHistory load(engine::Store& store);
    static void write(engine::Store& store, const MatchHistory& history);

    // What the store's documents add to its compact text.
    static std::size_t documentBytes(const engine::Store& store);
};

}  // namespace training
