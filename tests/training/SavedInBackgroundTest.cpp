// The saved state written as the shells write it, in the background: a reader that waits for
// the saves sees every one, a failed save reaches the log through the store and then the game
// and is retried, and shutting down leaves the newest state on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/FileStore.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/engine/store/TraceCapture.h"
#include "training/SaveLoadGame.h"
#include "training/game/Game.h"
#include "training/progress/StoredHistory.h"

namespace training {
namespace {

namespace fs = std::filesystem;

class SavedInBackground : public ::testing::Test {
  protected:
    void TearDown() override {
        SaveLoadGame::setStoreOpener(nullptr);
        SaveLoadGame::reset();
        Game::numGames = 0;
    }
    void open(const fs::path& path) {
        SaveLoadGame::reset();
        Game::numGames = 0;
        SaveLoadGame::setStoreOpener([path](const std::string&, const engine::DocumentKeys& keys) {
            return std::make_unique<engine::FileStore>(path, keys,
                                                       engine::FileStore::Writing::Background);
        });
        SaveLoadGame::loadData();
    }
    static std::optional<long long> onDisk(const fs::path& path, const std::string& key) {
        return engine::FileStore(path, StoredHistory::keys()).get(key);
    }
    // The position of the first line holding the text, or -1.
    long lineWith(const std::string& text) const {
        const auto& lines = trace.lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<long>(i);
        return -1;
    }

    engine::test::TempFolder folder;
    engine::test::TraceCapture trace;
};

TEST_F(SavedInBackground, AfterWaitingForTheSavesTheDeviceHoldsEveryOne) {
    const fs::path path = folder / "marrowgate6.json";
    open(path);
    for (long long score = 1; score <= 50; ++score) SaveLoadGame::writeParameter("3v1", score);
    SaveLoadGame::waitForSaves();
    EXPECT_EQ(onDisk(path, "3v1"), 50);
    EXPECT_EQ(onDisk(path, "runs"), 1);
    EXPECT_FALSE(trace.has({"store"})) << trace.text();
}

TEST_F(SavedInBackground, AFailedSaveIsLoggedByTheStoreThenTheGameAndRetriedUntilItLands) {
    // Tests run as root: a file where the folder should be blocks the write.
    const fs::path blocker = folder / "data";
    engine::test::writeFile(blocker, "not a folder");
    const fs::path path = blocker / "marrowgate6.json";
    open(path);  // the first run's marker is saved, and fails on the thread
    SaveLoadGame::writeParameter("3v1", 40);
    SaveLoadGame::waitForSaves();
    const long store = lineWith("not saved");
    ASSERT_GE(store, 0) << trace.text();
    EXPECT_NE(trace.lines()[store].find(path.string()), std::string::npos);

    SaveLoadGame::writeParameter("5v2", 70);  // the failure is known now: the game says so
    const long game = lineWith("saved state not written; will retry on the next save");
    EXPECT_GT(game, store) << trace.text();
    SaveLoadGame::waitForSaves();

    fs::remove(blocker);
    SaveLoadGame::writeParameter("5v2Blitz", 90);
    // Shutting down (Main::shutDown) closes the store, which waits for that retry.
    SaveLoadGame::setStoreOpener(nullptr);
    ASSERT_TRUE(fs::exists(path));
    for (const auto& [key, value] :
         std::map<std::string, long long>{{"runs", 1}, {"3v1", 40}, {"5v2", 70}, {"5v2Blitz", 90}})
        EXPECT_EQ(onDisk(path, key), value) << key;
}

}  // namespace
}  // namespace training
