#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/Store.h"
#include "training/progress/MatchHistory.h"

namespace training {

// Everything that survives a restart: best scores, the run marker, the match counter and the
// mission flags, held in memory as one flat record, and the training history (the store's
// documents, see training/progress/StoredHistory.h); written through to the store at once.
class SaveLoadGame {
  public:
    // Opens the store of that name with those keys as its documents.
    using StoreOpener = std::function<std::unique_ptr<engine::Store>(
        const std::string& name, const engine::DocumentKeys& documentKeys)>;

    static constexpr int saveVersion = 6;
    static inline std::map<std::string, long long> game_state;
    static inline long long total_score = 0;
    static inline bool firstRun = false;
    // Every finished match, oldest first.
    static inline MatchHistory history;

    // How the store is reached on this platform; set by the application before loadData.
    static void setStoreOpener(StoreOpener opener);
    static std::string storeName() { return "marrowgate" + std::to_string(saveVersion); }

    static void loadData();
    // Writes everything to the store; the device's copy may follow a little later (see
    // waitForSaves).
    static void saveData();
    // Returns once every save so far is on the device or has failed (logged then); for
    // whoever reads the device's copy while the game runs.
    static void waitForSaves();
    static void writeParameter(const std::string& key, long long value, bool save = true);
    // A finished match into the history, saved at once; `replacesNewest`: it stands for the
    // newest record (the same match ended again).
    static void addToHistory(HistoryRecord record, bool replacesNewest = false);
    static void updateTotalScore();
    // The value of a key in memory, 0 when absent.
    static long long value(const std::string& key);
    // Back to the state before loadData (a new run of the application).
    static void reset();

  private:
    static engine::Store* store();
    static inline StoreOpener opener_;
    static inline std::unique_ptr<engine::Store> store_;
};

}  // namespace training
