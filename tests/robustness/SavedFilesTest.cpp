// Saved files as a hostile tester leaves them: each loads with the outcome it must give, and
// the game's own values are never lost to a value it does not understand.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/FileStore.h"
#include "engine/platform/StoreText.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/engine/store/TraceCapture.h"
#include "training/SaveLoadGame.h"
#include "training/game/Game.h"

namespace training {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, long long>;

// SaveLoadGame and Game keep their state in statics, so it outlives any one test. The fixture
// gives every test its own folder, and load and TearDown between them put the statics back.
class SavedFiles : public ::testing::Test {
  protected:
    // The opener set by load holds this fixture's address, so it is taken away before the fixture
    // is destroyed. The values and the match count go too, or the next test would start from them.
    void TearDown() override {
        SaveLoadGame::setStoreOpener(nullptr);
        SaveLoadGame::reset();
        Game::numGames = 0;
    }
    fs::path file() const { return folder / "marrowgate6.json"; }

    // Puts the contents on disk first, then clears what an earlier load left in memory, then
    // installs the opener and loads. A test may call it repeatedly, since nothing but the file
    // decides the outcome.
    void load(const std::string& contents) {
        engine::test::writeFile(file(), contents);
        SaveLoadGame::reset();
        Game::numGames = 0;
        // The name the game asks for is ignored: whatever it opens is this test's file. The keys
        // are passed on, so the store is opened as the game would open it.
        SaveLoadGame::setStoreOpener([this](const std::string&, const engine::DocumentKeys& keys) {
            return std::make_unique<engine::FileStore>(file(), keys);
        });
        SaveLoadGame::loadData();
    }

    engine::test::TempFolder folder;
    engine::test::TraceCapture trace;
};

struct SavedFileCase {
    const char* label;
    std::string contents;
    Values expected;  // in memory after loading; keys not named are absent
    long long total;
    bool firstRun;
    int numGames;
    // Whether the file as it was found must survive beside the store under the suffix .damaged-1.
    bool keptAside;
};

TEST_F(SavedFiles, LoadWithTheOutcomeTheyMustGive) {
    // The four mode keys are in memory as 0 when the file lacks them or holds a value that is
    // refused.
    const Values modesZero{{"3v1", 0}, {"3v1Blitz", 0}, {"5v2", 0}, {"5v2Blitz", 0}};
    // emplace leaves a key that is already there alone, so a case names just what differs. For the
    // first case 3v1 stays 12 and 5v2 stays 7, both Blitz modes are added as 0, and the total is
    // 12 + 7 = 19.
    auto with = [&](Values v) {
        for (const auto& [k, x] : modesZero) v.emplace(k, x);
        return v;
    };
    // One bad value costs that key alone, while a text that fails as a whole costs everything: the
    // deeply nested file loses its good 3v1 of 3 and counts as a first run. 2147483647 is the
    // largest 32-bit int, so one more match would overflow it.
    const SavedFileCase cases[] = {
        {"a wrongly typed best score", "{\"runs\":3,\"3v1\":12,\"5v2\":7,\"5v2Blitz\":\"abc\"}",
         with({{"runs", 3}, {"3v1", 12}, {"5v2", 7}}), 19, false, 0, true},
        {"a best score written as a fraction", "{\"runs\":1,\"3v1\":12,\"5v2Blitz\":12.0}",
         with({{"runs", 1}, {"3v1", 12}}), 12, false, 0, true},
        {"null and true", "{\"runs\":1,\"3v1\":null,\"5v2\":true,\"3v1Blitz\":4}",
         with({{"runs", 1}, {"3v1Blitz", 4}}), 4, false, 0, true},
        {"a number past 2^63", "{\"runs\":1,\"5v2\":9223372036854775808,\"3v1\":5}",
         with({{"runs", 1}, {"3v1", 5}}), 5, false, 0, true},
        {"the largest 64-bit best score would overflow the total",
         "{\"runs\":1,\"3v1\":9223372036854775807,\"5v2\":30}", with({{"runs", 1}, {"5v2", 30}}),
         30, false, 0, true},
        {"a negative best score", "{\"runs\":1,\"3v1\":-40,\"5v2\":30}",
         with({{"runs", 1}, {"5v2", 30}}), 30, false, 0, true},
        {"a match count that overflows at the next start", "{\"runs\":1,\"numGames\":2147483647}",
         with({{"runs", 1}}), 0, false, 0, true},
        {"a match count past int", "{\"runs\":1,\"numGames\":99999999999}", with({{"runs", 1}}), 0,
         false, 0, true},
        {"a good match count", "{\"runs\":1,\"numGames\":12}",
         with({{"runs", 1}, {"numGames", 12}}), 0, false, 12, false},
        {"a negative run marker", "{\"runs\":-1,\"3v1\":8}", with({{"runs", 1}, {"3v1", 8}}), 8,
         true, 0, true},
        {"a mission flag that is neither 0 nor 1",
         "{\"runs\":1,\"achievement3\":5,\"achievement4\":1}",
         with({{"runs", 1}, {"achievement4", 1}}), 0, false, 0, true},
        {"keys of another version", "{\"runs\":1,\"future\":7,\"3v1\":2}",
         with({{"runs", 1}, {"future", 7}, {"3v1", 2}}), 2, false, 0, false},
        {"nesting a hundred thousand deep",
         "{\"runs\":1,\"3v1\":3,\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
         with({{"runs", 1}}), 0, true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A copy set aside by the case before would make the check for .damaged-1 pass or fail
        // wrongly, so each case begins in an empty folder.
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        load(c.contents);
        EXPECT_EQ(SaveLoadGame::game_state, c.expected);
        EXPECT_EQ(SaveLoadGame::total_score, c.total);
        EXPECT_EQ(SaveLoadGame::firstRun, c.firstRun);
        EXPECT_EQ(Game::numGames, c.numGames);
        EXPECT_EQ(fs::exists(file().string() + ".damaged-1"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(engine::test::readFile(file().string() + ".damaged-1"), c.contents);
        }
        // What is saved next is what is in memory: no bad value is written back.
        SaveLoadGame::writeParameter("3v1Blitz", SaveLoadGame::value("3v1Blitz"));
        // A second store reads the file afresh, so this compares what reached the disk. The write
        // above stores a value equal to the one in memory, which leaves the expected map
        // unchanged.
        EXPECT_EQ(engine::FileStore(file()).all(), c.expected);
    }
}

TEST_F(SavedFiles, KeysOfOtherVersionsNeverCrowdOutTheGamesOwn) {
    // Just within the size a store may hold, but with no room left for the game's own keys.
    std::string contents = "{\"3v1\":40";
    std::size_t others = 0;
    // An entry such as ,"u100000":1 takes 12 bytes. The last one is added while more than 16 are
    // free, so it and the closing brace still fit, and the file is refused for its size by nobody.
    while (contents.size() + 16 < engine::StoreText::kMaxBytes) {
        contents += ",\"u" + std::to_string(100000 + others++) + "\":1";
    }
    load(contents + "}");
    EXPECT_EQ(SaveLoadGame::value("3v1"), 40);
    EXPECT_TRUE(fs::exists(file().string() + ".damaged-1"));
    EXPECT_TRUE(trace.has({"keys of other versions dropped"})) << trace.text().substr(0, 2000);

    SaveLoadGame::writeParameter("5v2", 70);
    // Eight more writes, each of which needs room in a store that was full when it was loaded.
    for (int k = 0; k < 7; ++k) SaveLoadGame::writeParameter("achievement" + std::to_string(k), 1);
    EXPECT_LE(fs::file_size(file()), engine::StoreText::kMaxBytes);
    const Values reloaded = engine::FileStore(file()).all();
    EXPECT_EQ(reloaded.at("3v1"), 40);
    EXPECT_EQ(reloaded.at("5v2"), 70);
    EXPECT_EQ(reloaded.at("achievement6"), 1);
    // The file written above has no runs key, so this one was added by the game and had to find
    // room as well.
    EXPECT_EQ(reloaded.at("runs"), 1);
    // With 10000 foreign keys more than 9900 must remain, so a store that made room by dropping
    // them all would fail here.
    EXPECT_GT(reloaded.size(), others * 99 / 100) << "only as many as needed give way";
}

}  // namespace
}  // namespace training
