// The history in the saved state: an earlier version's store loads as before, a damaged or
// wrongly typed history is kept aside and replaced while every other value stays, and a full
// history always fits in the store.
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
#include "training/progress/StoredHistory.h"

namespace training {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Values = std::map<std::string, long long>;

// A sound record that the tests copy and then spoil or enlarge, so each case differs from it in
// one known way.
const json kRecord = json::parse(R"({"kind": "match", "mode": "5v2",
    "date": "2024-05-01T14:03:09", "speed": 1.0, "decisions": 9, "goodDecisions": 7,
    "score": 350, "passes": 12, "averageMs": 1834, "fastestMs": 700,
    "reason": "BALL INTERCEPTED", "newBest": true})");

// Runs the real load and save code on a file in a temporary folder. load() plays a start of the
// game on given contents, and reopened() reads the file through a separate store, so the checks
// see what reached the disk and not what is in memory.
class SavedHistory : public ::testing::Test {
  protected:
    // The opener captures this fixture, so it must go before the fixture does. The saved state and
    // numGames are static and would carry over into the next test.
    void TearDown() override {
        SaveLoadGame::setStoreOpener(nullptr);
        SaveLoadGame::reset();
        Game::numGames = 0;
    }
    fs::path file() const { return folder / "marrowgate6.json"; }
    // The first copy kept aside. A test that damages the store twice must remove the earlier copy
    // first, or this name would not stand for the new one.
    fs::path aside() const { return file().string() + ".damaged-1"; }

    // The file and the opener must be in place before loadData() runs. Clearing the static state
    // first makes each call a fresh start, so values from an earlier load cannot pass for loaded
    // ones.
    void load(const std::string& contents) {
        engine::test::writeFile(file(), contents);
        SaveLoadGame::reset();
        Game::numGames = 0;
        // The name asked for is ignored, so every store opened is the test's file; the keys are
        // passed on unchanged.
        SaveLoadGame::setStoreOpener([this](const std::string&, const engine::DocumentKeys& keys) {
            return std::make_unique<engine::FileStore>(file(), keys);
        });
        SaveLoadGame::loadData();
    }
    // The store as the next start reads it.
    engine::FileStore reopened() const { return engine::FileStore(file(), StoredHistory::keys()); }

    // Members are destroyed after TearDown, so the folder still exists while the state is reset.
    engine::test::TempFolder folder;
    engine::test::TraceCapture trace;
};

TEST_F(SavedHistory, AStoreWithoutAHistoryLoadsAsBefore) {
    const std::string contents =
        R"({"runs": 4, "3v1": 30, "3v1Blitz": 0, "5v2": 120, "5v2Blitz": 0, "numGames": 9,
            "achievement2": 1, "future": 5})";
    load(contents);
    EXPECT_TRUE(SaveLoadGame::history.empty());
    EXPECT_FALSE(SaveLoadGame::firstRun);
    // The sum of the four modes: 30 + 0 + 120 + 0.
    EXPECT_EQ(SaveLoadGame::total_score, 150);
    EXPECT_EQ(Game::numGames, 9);
    EXPECT_FALSE(trace.has({"store"})) << trace.text();
    EXPECT_FALSE(fs::exists(aside()));
    // The text holds a line break and spacing that a fresh dump would not reproduce, so even a
    // rewrite with equal values would show.
    EXPECT_EQ(engine::test::readFile(file()), contents) << "loading writes nothing";

    // The first write after loading: it must carry over keys the game does not know, such as
    // "future", and adds the history as an empty list.
    SaveLoadGame::writeParameter("3v1", 31);
    const Values expected{{"runs", 4},     {"3v1", 31},     {"3v1Blitz", 0},     {"5v2", 120},
                          {"5v2Blitz", 0}, {"numGames", 9}, {"achievement2", 1}, {"future", 5}};
    EXPECT_EQ(reopened().all(), expected) << "every key keeps its meaning";
    EXPECT_EQ(reopened().document("history"), json::array());
    EXPECT_EQ(reopened().document("historyDamaged"), std::nullopt);
}

TEST_F(SavedHistory, ADamagedHistoryIsKeptAsideAndTheRestIsIntact) {
    json tooLarge = kRecord;
    // Takes the record past HistoryRecord::MAX_BYTES. Its size is two thousand and some bytes, so
    // the text expected in the log, "it takes 2", stops after the first digit.
    tooLarge["coachNote"] = std::string(2000, 'n');
    const struct {
        const char* what;
        json history;
        std::size_t kept;  // sound records left in the history
        const char* logged;
    } cases[] = {
        {"a whole number", 5, 0, "history is a whole number, not a list of records"},
        {"a text", "[{\"kind\": \"match\"}]", 0, "history is a text, not a list"},
        {"an object", json{{"records", json::array({kRecord})}}, 0, "history is an object"},
        {"null", nullptr, 0, "history is null, not a list"},
        {"a list with a stray number", json::array({kRecord, 7, kRecord}), 2,
         "dropped 1 of 3 records; record 1: it is a whole number, not an object"},
        {"a record too large", json::array({tooLarge, kRecord}), 1, "record 0: it takes 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without an empty folder the copy of the previous case would still hold the name aside()
        // expects.
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        // Optional, so that one capture can be ended and a new one begun within the same case.
        std::optional<engine::test::TraceCapture> seen;
        seen.emplace();
        const json stored = {{"runs", 2},           {"3v1", 40},         {"5v2Blitz", 75},
                             {"numGames", 6},       {"achievement0", 1}, {"future", 3},
                             {"history", c.history}};
        load(stored.dump());

        EXPECT_EQ(SaveLoadGame::history.size(), c.kept);
        EXPECT_TRUE(seen->has({file().string(), c.logged, "kept as historyDamaged"}))
            << seen->text();
        EXPECT_EQ(engine::test::readFile(aside()), stored.dump()) << "the file as it was";
        // Written at once: the next start meets a sound history and the value kept aside.
        auto next = reopened();
        // The whole value is kept, not only the bad records: with the stray number, historyDamaged
        // holds all three entries and history the two sound ones.
        EXPECT_EQ(next.document("historyDamaged"), c.history);
        EXPECT_EQ(next.document("history")->size(), c.kept);
        const Values rest{{"runs", 2},     {"3v1", 40},         {"5v2Blitz", 75},
                          {"numGames", 6}, {"achievement0", 1}, {"future", 3}};
        EXPECT_EQ(next.all(), rest) << "nothing else lost";
        // 40 + 75; the two modes missing from the store add nothing.
        EXPECT_EQ(SaveLoadGame::total_score, 115);
        EXPECT_EQ(Game::numGames, 6);
        EXPECT_FALSE(SaveLoadGame::firstRun);

        seen.reset();
        seen.emplace();
        // Loads the repaired file again. The value kept under historyDamaged must not count as new
        // damage, or every start would report it and make another copy.
        load(engine::test::readFile(file()));
        EXPECT_FALSE(seen->has({"store"})) << "a second start is quiet: " << seen->text();
        EXPECT_EQ(SaveLoadGame::history.size(), c.kept);
    }
}

TEST_F(SavedHistory, ADamagedValueTooLargeToKeepBesideTheHistoryStaysInTheCopyOnly) {
    // The two quotes around the text take it two bytes past the limit when written as JSON.
    const json huge = std::string(StoredHistory::MAX_DAMAGED_BYTES, 'h');
    const json stored = {{"runs", 1}, {"3v1", 8}, {"history", huge}};
    load(stored.dump());
    EXPECT_TRUE(SaveLoadGame::history.empty());
    EXPECT_TRUE(trace.has({"history is a text", "too large to keep in the store"})) << trace.text();
    EXPECT_EQ(engine::test::readFile(aside()), stored.dump());
    EXPECT_EQ(reopened().document("historyDamaged"), std::nullopt);
    EXPECT_EQ(reopened().get("3v1"), 8);

    // One an earlier version kept goes the same way.
    const json earlier = {{"runs", 1}, {"historyDamaged", huge}, {"history", json::array()}};
    // Makes sure the copy read below is the one this second load makes.
    fs::remove(aside());
    load(earlier.dump());
    // The history itself is sound here, an empty list; the oversized historyDamaged alone calls
    // for the copy.
    EXPECT_TRUE(trace.has({"historyDamaged takes", "only the copy kept aside holds it"}))
        << trace.text();
    EXPECT_EQ(engine::test::readFile(aside()), earlier.dump());
    EXPECT_EQ(reopened().document("historyDamaged"), std::nullopt);
}

TEST_F(SavedHistory, AFullHistoryOfTheLargestRecordsFitsBesideEverythingElse) {
    // Each record as large as one may be, kept aside a damaged value as large as it may be,
    // and keys of other versions filling the rest of the store.
    json record = kRecord;
    // The empty note goes in first so that its key and quotes are counted; what remains is then
    // exactly the number of letters that fit, one byte each.
    record["coachNote"] = "";
    const std::size_t room = HistoryRecord::MAX_BYTES - record.dump().size();
    record["coachNote"] = std::string(room, 'n');
    ASSERT_EQ(record.dump().size(), HistoryRecord::MAX_BYTES);
    json contents = {{"runs", 1}, {"3v1", 12}};
    contents["history"] = json::array();
    for (std::size_t i = 0; i < MatchHistory::CAPACITY; ++i) contents["history"].push_back(record);
    // With its two quotes the value is 38 bytes under its limit, so it is kept.
    contents["historyDamaged"] = std::string(StoredHistory::MAX_DAMAGED_BYTES - 40, 'd');
    // Each such key adds 12 bytes: "u100000":1 and its comma.
    for (std::size_t size = contents.dump().size(), i = 0; size + 40 < engine::StoreText::kMaxBytes;
         size += 12, ++i) {
        // Counting from 100000 keeps every key at six digits, which the fixed step of 12 relies
        // on. After adding keys the loop stops with 29 to 40 bytes free.
        contents["u" + std::to_string(100000 + i)] = 1;
    }
    load(contents.dump());
    ASSERT_EQ(SaveLoadGame::history.size(), MatchHistory::CAPACITY);

    // The next match pushes the oldest out and the store stays within its size.
    HistoryRecord next = SaveLoadGame::history.records().back();
    // Differs from the 350 of the stored records, so the last entry can be told to be the new one.
    next.score = 999;
    SaveLoadGame::addToHistory(next);
    // Seven new keys at 17 bytes each, comma included, need 119 bytes, more than the filling left
    // free, so the size check below is put under real pressure.
    for (int k = 0; k < 7; ++k) SaveLoadGame::writeParameter("achievement" + std::to_string(k), 1);
    EXPECT_LE(fs::file_size(file()), engine::StoreText::kMaxBytes);
    auto stored = reopened();
    // Still CAPACITY after one more match: the new record took the place of an old one.
    EXPECT_EQ(stored.document("history")->size(), MatchHistory::CAPACITY);
    EXPECT_EQ(stored.document("history")->back()["score"], 999);
    EXPECT_EQ(stored.get("3v1"), 12);
    EXPECT_EQ(stored.get("achievement6"), 1);
    EXPECT_TRUE(stored.document("historyDamaged").has_value());
}

}  // namespace
}  // namespace training
